// The button that opens a dialog.
#include "framework/pages/property_page.h"

namespace tabulyx::framework::pages {

DialogButtonPart::DialogButtonPart(Form& form, int id, DialogFactory factory)
    : FormPart(form), id_(id), factory_(std::move(factory)) {
  form.AddControl({.id = id, .kind = ControlKind::Button});
  form.AddRow({id});
}

// Each press builds a fresh dialog from the factory and opens it. RunDialog blocks until the
// dialog closes, and the dialog is destroyed when this returns.
void DialogButtonPart::OnAction(Action action, int id) {
  if (action != Action::Press || id != id_ || !context().services) return;
  std::unique_ptr<Dialog> dialog = factory_(context());
  dialog->Open();
  context().services->RunDialog(*dialog);
}

}  // namespace tabulyx::framework::pages
