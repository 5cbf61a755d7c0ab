// Opening and closing a dialog.
#include "framework/pages/dialog.h"

namespace tabulyx::framework::pages {

// The OK and Cancel buttons of a dialog.
class DialogButtons : public FormPart {
 public:
  DialogButtons(Form& form, Dialog& dialog) : FormPart(form), dialog_(dialog) {
    // The buttons open a group of their own, so they never join the rows of the last part's group.
    form.BeginGroup();
    form.AddControl({.id = kIdOk, .kind = ControlKind::Button, .is_default = true});
    form.AddControl({.id = kIdCancel, .kind = ControlKind::Button});
    form.AddRow({kIdOk, kIdCancel});
  }

  void OnAction(Action action, int id) override {
    if (action != Action::Press) return;
    // OK closes only when Accept succeeds. On failure the result stays Open and the dialog stays
    // up.
    if (id == kIdOk && com::Succeeded(dialog_.Accept())) dialog_.Close(DialogResult::Ok);
    if (id == kIdCancel) dialog_.Close(DialogResult::Cancel);
  }

 private:
  Dialog& dialog_;
};

Dialog::Dialog(const PageContext& context, int dialog_id) : Form(context, dialog_id), caption_(Caption(0)) {}

void Dialog::AddButtons() { Add<DialogButtons>(*this); }

void Dialog::Open() {
  // Reopening resets the result to Open before the parts refill from the store.
  result_ = DialogResult::Open;
  RefreshParts();
}

}  // namespace tabulyx::framework::pages
