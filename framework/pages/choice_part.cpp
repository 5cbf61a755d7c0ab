// Combo box to property and back.
#include "framework/pages/choice_part.h"

#include "framework/properties/export_properties.h"

namespace tabulyx::framework::pages {

ChoicePart::ChoicePart(Form& form, ChoiceOptions options) : FormPart(form), options_(std::move(options)) {
  Control combo{.id = options_.id, .kind = ControlKind::DropList};
  for (const Choice& choice : options_.vocabulary) combo.items.push_back(String(choice.caption_id));
  const int label = LabelIdFor(options_.id);
  form.AddControl({.id = label, .kind = ControlKind::Label, .buddy = options_.id});
  form.AddControl(std::move(combo));
  form.AddRow({label, options_.id});
}

bool ChoicePart::ReadSelection(int* selected) {
  bool flag = false;
  switch (options_.stored_as) {
    case StoredAs::Boolean:
      if (com::Failed(store().GetBool(options_.property, &flag))) return false;
      *selected = flag ? 0 : 1;
      return true;
    case StoredAs::StructureName:
      // A stored -1 or 0 is an older form of the setting. Reading a name as
      // a boolean leaves a conversion failure in the error information,
      // which nobody looks at.
      if (com::Succeeded(store().GetBool(options_.property, &flag))) {
        *selected = FindName(options_.vocabulary, flag ? options_.true_name : kNoChart);
        return true;
      }
      // Only a value that does not read as a boolean falls through to be read as a name.
      [[fallthrough]];
    case StoredAs::Name: {
      std::u16string value;
      if (com::Failed(store().GetString(options_.property, &value))) return false;
      *selected = FindName(options_.vocabulary, value);
      return true;
    }
  }
  return false;
}

void ChoicePart::Refresh() {
  int selected = -1;
  if (!ReadSelection(&selected)) return;
  if (selected < 0 && options_.unmatched_selects_first) selected = 0;
  control(options_.id).selected = selected;
}

com::HRESULT ChoicePart::Apply() {
  const int selected = control(options_.id).selected;
  if (selected < 0 || selected >= static_cast<int>(options_.vocabulary.size())) return com::S_OK;
  // Selection 0 stores true, and any other valid selection stores false.
  if (options_.stored_as == StoredAs::Boolean) return store().SetBool(options_.property, selected == 0);
  // StructureName also stores a name, so an older boolean value is replaced by a name on the first
  // Apply.
  return store().SetString(options_.property, options_.vocabulary[selected].name);
}

}  // namespace tabulyx::framework::pages
