// The PowerPoint application object (PowerPoint.Application) of the Office
// engine: its window state, the presentations it opens (new, or untitled
// copies of a design template) with their VBA projects and windows,
// running a macro of the active presentation, saving and quitting. The
// slides, shapes and texts are the presentation model's
// (presentation/presentation.h).
//
// A renderer macro reaches the application that runs it through
// Application::Current(), as a VBA macro reaches its global Application.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/office/office_status.h"
#include "platform/office/presentation/presentation.h"
#include "platform/office/vba/vb_project.h"

namespace tabulyx::office::powerpoint {

// PpWindowState.
enum class WindowState : int { Normal = 1, Minimized = 2, Maximized = 3 };
// PpViewType: the normal view, the one embedded objects activate in.
inline constexpr int kViewNormal = 9;
// PpSaveAsFileType: the running version's own format (.pptx), and the
// same named outright.
inline constexpr int kSaveAsDefault = 11;
inline constexpr int kSaveAsOpenXmlPresentation = 24;

class Application;

// A presentation's window. The engine shows nothing: the view is only
// recorded; the selection is the presentation's.
class DocumentWindow {
 public:
  explicit DocumentWindow(presentation::Presentation& document) : document_(document) {}
  int ViewType() const { return view_type_; }
  void SetViewType(int view) { view_type_ = view; }
  presentation::Selection& Selection() { return document_.selection(); }

 private:
  presentation::Presentation& document_;
  int view_type_ = kViewNormal;
};

class Presentation {
 public:
  Presentation(std::unique_ptr<presentation::Presentation> document, std::u16string full_name, bool with_window);
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // Slides, page setup, selection.
  presentation::Presentation& document() { return *document_; }
  // The VBA project; fails as PowerPoint does when the user has not
  // trusted programmatic access to it (see vba/project_access.h).
  Status VBProject(vba::VbProject** project);
  vba::VbProject& project() { return project_; }
  // The window it was opened with; null for one opened without.
  DocumentWindow* window() { return window_.get(); }
  // The file it was opened from and saved to last; empty while untitled.
  const std::u16string& FullName() const { return full_name_; }

  // Saves as `path` in `file_format` (the default or the Open XML
  // presentation format: a .pptx package, written whole or not at all)
  // and makes it the presentation's file. Fonts are never embedded, so
  // `embed_true_type_fonts` is only accepted. Refused: another format.
  Status SaveAs(std::u16string_view path, int file_format = kSaveAsDefault, bool embed_true_type_fonts = false);

 private:
  std::unique_ptr<presentation::Presentation> document_;
  std::u16string full_name_;
  vba::VbProject project_;
  std::unique_ptr<DocumentWindow> window_;
};

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // "16.0": the engine stands in for PowerPoint 2016 and later.
  static const std::u16string& Version();

  // The window the engine does not draw: what a host sets is recorded, in
  // order, so the sequence of states can be checked.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  WindowState GetWindowState() const { return window_state_; }
  void SetWindowState(WindowState state);
  const std::vector<WindowState>& window_states() const { return window_states_; }

  // Presentations.Add: a new presentation of the built-in design, made the
  // active one.
  Status AddPresentation(bool with_window, Presentation** added = nullptr);
  // Presentations.Open: `untitled` makes a new presentation from the file
  // (its design and slides), as PowerPoint opens a design template;
  // otherwise the presentation is the file's own. Read-only only keeps the
  // file from being saved over by Save (the engine has no Save). Refused,
  // naming the file: what Presentation::NewFromTemplate refuses.
  Status OpenPresentation(std::u16string_view path, bool read_only, bool untitled, bool with_window,
                          Presentation** opened = nullptr);
  Presentation* ActivePresentation() { return presentations_.empty() ? nullptr : presentations_.back().get(); }
  // The active presentation's window; null without one.
  DocumentWindow* ActiveWindow();

  // Run "Module.Procedure" of the active presentation's VBA project with
  // the arguments; the macro finds this application through Current().
  Status Run(std::u16string_view macro, std::vector<com::Variant> args);

  // Quit: the presentations are closed without saving.
  void Quit();
  bool quit() const { return quit_; }

  // The application running a macro on this thread; null outside Run.
  static Application* Current();

 private:
  bool visible_ = false;
  WindowState window_state_ = WindowState::Normal;
  std::vector<WindowState> window_states_;
  std::vector<std::unique_ptr<Presentation>> presentations_;
  bool quit_ = false;
};

}  // namespace tabulyx::office::powerpoint
