// Check box to boolean property and back.
#include "framework/pages/check_part.h"

#include "framework/properties/export_properties.h"

namespace tabulyx::framework::pages {

CheckPart::CheckPart(Form& form, CheckSpec spec) : FormPart(form), spec_(std::move(spec)) {
  form.AddControl({.id = spec_.id, .kind = ControlKind::CheckBox, .caption = spec_.caption});
  form.AddRow({spec_.id});
}

void CheckPart::Refresh() {
  bool value = false;
  if (com::Succeeded(store().GetBool(spec_.property, &value))) control(spec_.id).checked = value != spec_.inverted;
  UpdateDependants();
}

com::HRESULT CheckPart::Apply() {
  return store().SetBool(spec_.property, control(spec_.id).checked != spec_.inverted);
}

void CheckPart::OnAction(Action action, int id) {
  if (action == Action::Toggle && id == spec_.id) UpdateDependants();
}

void CheckPart::UpdateDependants() {
  const bool on = control(spec_.id).checked;
  for (int dependant : spec_.enables)
    if (Control* c = form().Find(dependant)) c->enabled = on;
}

}  // namespace tabulyx::framework::pages
