// What a page needs from the windowing toolkit beyond its own controls:
// common file dialogs and modal dialogs. Tests answer them from a script;
// the Qt front end shows real ones.
#pragma once
#include <optional>
#include <string>

namespace tabulyx::framework::pages {

class Dialog;

// A common open or save file dialog.
struct FileDialogRequest {
  bool save = true;                  // save dialog; false: open dialog
  std::u16string filter;             // "description|pattern|description|pattern|" (string table form)
  std::u16string default_extension;  // added to a typed name without one ("" for none)
  std::u16string initial_folder;     // "" for the toolkit's choice
};

class PageServices {
 public:
  virtual ~PageServices() = default;
  // Shows a file dialog (the chosen path must exist as a folder); the path
  // chosen, or nullopt when the user cancelled.
  virtual std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) = 0;
  // Shows `dialog` modally over the active window and returns when it has
  // closed (its result tells how).
  virtual void RunDialog(Dialog& dialog) = 0;
};

}  // namespace tabulyx::framework::pages
