// A modal dialog: a form with a caption (its item 0) and OK and Cancel
// buttons. It is filled from the store when it opens; OK stores every part
// and closes, Cancel closes without storing anything.
#pragma once
#include <cstdint>
#include <string>

#include "framework/pages/form.h"

namespace tabulyx::framework::pages {

enum class DialogResult { Open, Ok, Cancel };

class Dialog : public Form {
 public:
  Dialog(const PageContext& context, int dialog_id);

  const std::u16string& caption() const { return caption_; }
  DialogResult result() const { return result_; }

  // Fills the parts from the store (the dialog is about to show).
  void Open();
  // Adds the OK and Cancel buttons; every dialog ends its building with it.
  void AddButtons();

 protected:
  // OK pressed: by default stores every part; the dialog closes when this succeeds.
  virtual com::HRESULT Accept() { return ApplyParts(); }
  void Close(DialogResult result) { result_ = result; }

 private:
  friend class DialogButtons;
  std::u16string caption_;
  DialogResult result_ = DialogResult::Open;
};

}  // namespace tabulyx::framework::pages
