// Filling the delimiter pickers and reacting to a choice.
#include "deliverables/flatwright/pages/delimiter_pickers.h"

#include "deliverables/flatwright/pages/custom_delimiter_dialog.h"
#include "framework/properties/export_properties.h"

namespace tabulyx::deliverables {
namespace {

using framework::pages::Action;
using framework::pages::ControlKind;
using framework::pages::LabelIdFor;

// Indexed by `which`: 0 is the field delimiter and 1 the table delimiter, in the same order as
// kCombos and codes_.
const std::u16string kProperties[2] = {u"FieldDelimiter", u"TableDelimiter"};
const int kCombos[2] = {DelimiterPickers::kFieldCombo, DelimiterPickers::kTableCombo};

}  // namespace

DelimiterPickers::DelimiterPickers(framework::pages::Form& form) : FormPart(form) {
  // Caption resource and code of each named delimiter; the last entry, code 0, is the custom
  // entry, which ShownEntry never matches by code.
  const std::pair<std::uint32_t, std::int32_t> named[] = {{101, 9}, {102, 44}, {103, 58}, {104, 12}, {105, 59}, {106, 0}};
  for (auto [caption_id, code] : named) list_.push_back({String(caption_id), code});
  for (int id : kCombos) {
    form.AddControl({.id = LabelIdFor(id), .kind = ControlKind::Label, .buddy = id});
    form.AddControl({.id = id, .kind = ControlKind::DropList});
    form.AddRow({LabelIdFor(id), id});
  }
  // Both combos start from the defaults in codes_ until Refresh reads the stored values.
  Fill(0);
  Fill(1);
}

// Stops before the last entry, so code 0 or any unlisted code shows as custom; with six entries,
// code 44 gives 1 and code 124 gives 5.
size_t DelimiterPickers::ShownEntry(std::int32_t code) const {
  for (size_t i = 0; i + 1 < list_.size(); ++i)
    if (list_[i].code == code) return i;
  return list_.size() - 1;
}

void DelimiterPickers::Fill(int which) {
  // Example: field 9 (entry 0) and table 44 (entry 1) give the field combo entries 0, 2, 3, 4, 5
  // and the table combo entries 1 to 5 without 0.
  const size_t own = ShownEntry(codes_[which]);
  const size_t other = ShownEntry(codes_[1 - which]);
  const size_t custom = list_.size() - 1;
  framework::pages::Control& combo = control(kCombos[which]);
  combo.items.clear();
  entries_[which].clear();
  // Reset first; the loop always sets it again, since the own entry is never skipped.
  combo.selected = -1;
  for (size_t i = 0; i < list_.size(); ++i) {
    // The custom entry stays in both lists: two custom codes may differ.
    if (i == other && i != own && i != custom) continue;
    if (i == own) combo.selected = static_cast<int>(combo.items.size());
    combo.items.push_back(list_[i].caption);
    // Maps each combo item back to its list position, which Chosen reads.
    entries_[which].push_back(i);
  }
}

void DelimiterPickers::Refresh() {
  for (int which : {0, 1}) {
    std::int32_t code = 0;
    // A failed read leaves that working code as it was.
    if (com::Succeeded(store().GetLong(kProperties[which], &code))) codes_[which] = code;
  }
  Fill(0);
  Fill(1);
}

com::HRESULT DelimiterPickers::Apply() {
  // Stops at the first failing store, so the table code is not written when the field code fails.
  for (int which : {0, 1})
    if (com::HRESULT hr = store().SetLong(kProperties[which], codes_[which]); com::Failed(hr)) return hr;
  return com::S_OK;
}

void DelimiterPickers::OnAction(Action action, int id) {
  if (action != Action::Choose) return;
  for (int which : {0, 1})
    if (id == kCombos[which]) Chosen(which);
}

void DelimiterPickers::Chosen(int which) {
  const framework::pages::Control& combo = control(kCombos[which]);
  // Turns the combo item back into its position in list_.
  const size_t entry = entries_[which][combo.selected];
  if (entry + 1 == list_.size()) {
    // A cancelled custom dialog keeps the delimiter the user had: a code of
    // 0 would write NUL characters into the file.
    if (context().services) {
      CCustomDelimiterDlg dialog(context());
      dialog.Open();
      context().services->RunDialog(dialog);
      // Delimiter is nullopt after Cancel, so only OK replaces the code, with the sign-extended
      // low byte.
      if (std::optional<std::int32_t> code = dialog.Delimiter()) codes_[which] = *code;
    }
  } else {
    codes_[which] = list_[entry].code;
  }
  // Both combos are refilled because the new code changes which named entry the other list hides.
  Fill(which);
  Fill(1 - which);
}

}  // namespace tabulyx::deliverables
