// Check box to boolean property and back.
#include "framework/pages/check_part.h"

#include "framework/properties/export_properties.h"

namespace tabulyx::framework::pages {

CheckPart::CheckPart(Form& form, CheckOptions options) : FormPart(form), options_(std::move(options)) {
  form.AddControl({.id = options_.id, .kind = ControlKind::CheckBox});
  form.AddRow({options_.id});
}

void CheckPart::Refresh() {
  bool value = false;
  // An inverted box is checked when the property is false. Dependants are updated even when the
  // read fails, from the box's current state.
  if (com::Succeeded(store().GetBool(options_.property, &value))) control(options_.id).checked = value != options_.inverted;
  UpdateDependants();
}

com::HRESULT CheckPart::Apply() {
  return store().SetBool(options_.property, control(options_.id).checked != options_.inverted);
}

void CheckPart::OnAction(Action action, int id) {
  // Only a toggle of this box re-evaluates the controls it enables.
  if (action == Action::Toggle && id == options_.id) UpdateDependants();
}

void CheckPart::UpdateDependants() {
  const bool on = control(options_.id).checked;
  // Dependant ids missing from the form are skipped.
  for (int dependant : options_.enables)
    if (Control* c = form().Find(dependant)) c->enabled = on;
}

}  // namespace tabulyx::framework::pages
