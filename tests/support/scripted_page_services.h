// Page services for tests: file dialogs answered from a queue, dialogs
// driven by queued scripts; every request is recorded.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/pages/dialog.h"
#include "framework/pages/page_services.h"

namespace tabulyx::testing {

class ScriptedPageServices : public framework::pages::PageServices {
 public:
  using DialogScript = std::function<void(framework::pages::Dialog&)>;

  // The next file dialog chooses `path` (nullopt: the user cancels).
  void QueueFile(std::optional<std::u16string> path) { files_.push_back(std::move(path)); }
  // The next dialog is driven by `script` (it presses OK or Cancel itself);
  // without a script a dialog is cancelled.
  void QueueDialog(DialogScript script) { dialogs_.push_back(std::move(script)); }

  std::optional<std::u16string> ChooseFile(const framework::pages::FileDialogRequest& request) override {
    file_requests.push_back(request);
    if (files_.empty()) return std::nullopt;
    auto path = files_.front();
    files_.pop_front();
    return path;
  }

  void RunDialog(framework::pages::Dialog& dialog) override {
    dialog_ids.push_back(dialog.dialog_id());
    if (dialogs_.empty()) {
      dialog.Press(framework::pages::kIdCancel);
      return;
    }
    DialogScript script = std::move(dialogs_.front());
    dialogs_.pop_front();
    script(dialog);
  }

  std::vector<framework::pages::FileDialogRequest> file_requests;
  std::vector<int> dialog_ids;

 private:
  std::deque<std::optional<std::u16string>> files_;
  std::deque<DialogScript> dialogs_;
};

}  // namespace tabulyx::testing
