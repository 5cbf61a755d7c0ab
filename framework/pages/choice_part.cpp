// Combo box to property and back.
#include "framework/pages/choice_part.h"

#include "framework/properties/export_properties.h"

namespace tabulyx::framework::pages {

ChoicePart::ChoicePart(Form& form, ChoiceSpec spec) : FormPart(form), spec_(std::move(spec)) {
  Control combo{.id = spec_.id, .kind = ControlKind::DropList};
  for (const Choice& choice : spec_.vocabulary) combo.items.push_back(String(choice.caption_id));
  if (spec_.label.empty()) {
    form.AddControl(std::move(combo));
    form.AddRow({spec_.id});
    return;
  }
  const int label = LabelIdFor(spec_.id);
  form.AddControl({.id = label, .kind = ControlKind::Label, .caption = spec_.label, .buddy = spec_.id});
  form.AddControl(std::move(combo));
  form.AddRow({label, spec_.id});
}

bool ChoicePart::ReadSelection(int* selected) {
  bool flag = false;
  switch (spec_.stored_as) {
    case StoredAs::Boolean:
      if (com::Failed(store().GetBool(spec_.property, &flag))) return false;
      *selected = flag ? 0 : 1;
      return true;
    case StoredAs::StructureName:
      // A stored -1 or 0 is an older form of the setting. Reading a name as
      // a boolean leaves a conversion failure in the error information,
      // which nobody looks at.
      if (com::Succeeded(store().GetBool(spec_.property, &flag))) {
        *selected = FindName(spec_.vocabulary, flag ? spec_.true_name : kNoChart);
        return true;
      }
      [[fallthrough]];
    case StoredAs::Name: {
      std::u16string value;
      if (com::Failed(store().GetString(spec_.property, &value))) return false;
      *selected = FindName(spec_.vocabulary, value);
      return true;
    }
  }
  return false;
}

void ChoicePart::Refresh() {
  int selected = -1;
  if (!ReadSelection(&selected)) return;
  if (selected < 0 && spec_.unmatched_selects_first) selected = 0;
  control(spec_.id).selected = selected;
}

com::HRESULT ChoicePart::Apply() {
  const int selected = control(spec_.id).selected;
  if (selected < 0 || selected >= static_cast<int>(spec_.vocabulary.size())) return com::S_OK;
  if (spec_.stored_as == StoredAs::Boolean) return store().SetBool(spec_.property, selected == 0);
  return store().SetString(spec_.property, spec_.vocabulary[selected].name);
}

}  // namespace tabulyx::framework::pages
