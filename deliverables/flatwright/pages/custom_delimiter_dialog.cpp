// The two boxes of the custom delimiter dialog and their conversions.
#include "deliverables/flatwright/pages/custom_delimiter_dialog.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "text/delimiter_character.h"

namespace tabulyx::deliverables {
namespace {

using framework::pages::Action;
using framework::pages::ControlKind;
using framework::pages::Form;
using framework::pages::FormPart;
using framework::pages::LabelIdFor;

// Forwards typing in either box to the dialog. The dialog sets the other
// box directly, never through Type, so an update does not echo back.
class DelimiterBoxes : public FormPart {
 public:
  DelimiterBoxes(Form& form, CCustomDelimiterDlg& dialog) : FormPart(form), dialog_(dialog) {}
  void OnAction(Action action, int id) override {
    if (action != Action::Type) return;
    if (id == CCustomDelimiterDlg::kCharacterBox) dialog_.CharacterTyped();
    if (id == CCustomDelimiterDlg::kHexadecimalBox) dialog_.HexadecimalTyped();
  }

 private:
  CCustomDelimiterDlg& dialog_;
};

// "%.2x%.2x" of the sign-extended byte, upper case: "A" 0041, "é" FFE9.
std::u16string HexText(std::uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2X%.2X", (code >> 8) & 0xFF, code & 0xFF);
  return com::Widen(text);
}

}  // namespace

CCustomDelimiterDlg::CCustomDelimiterDlg(const framework::pages::PageContext& context)
    : Dialog(context, kDialogId) {
  for (auto [id, length] : {std::pair{kCharacterBox, 1}, std::pair{kHexadecimalBox, 4}}) {
    AddControl({.id = LabelIdFor(id), .kind = ControlKind::Label, .buddy = id});
    AddControl({.id = id, .kind = ControlKind::Edit, .max_length = length});
    AddRow({LabelIdFor(id), id});
  }
  Add<DelimiterBoxes>(*this);
  AddButtons();
  SetCode(0);
  RequestFocus(kCharacterBox);
}

std::optional<std::int32_t> CCustomDelimiterDlg::Delimiter() const {
  if (result() != framework::pages::DialogResult::Ok) return std::nullopt;
  return static_cast<std::int8_t>(code_ & 0xFF);
}

void CCustomDelimiterDlg::SetCode(std::optional<std::uint16_t> code) {
  code_ = code.value_or(0);
  // A NUL delimiter would write NUL characters into the file.
  Find(framework::pages::kIdOk)->enabled = (code_ & 0xFF) != 0;
}

void CCustomDelimiterDlg::CharacterTyped() {
  const std::u16string& typed = Find(kCharacterBox)->text;
  std::optional<std::uint16_t> code;
  if (typed.empty()) {
    code = 0;
  } else if (std::optional<std::int16_t> byte = text::DelimiterCode(typed[0])) {
    code = static_cast<std::uint16_t>(*byte);
  }
  SetCode(code);
  // A character the code page lacks has no code to show.
  Find(kHexadecimalBox)->text = code ? HexText(*code) : u"";
}

void CCustomDelimiterDlg::HexadecimalTyped() {
  framework::pages::Control& box = *Find(kHexadecimalBox);
  // Shown in upper case, whichever case was typed.
  for (char16_t& c : box.text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if (box.text.size() != 4) return;
  std::optional<std::uint32_t> value = com::ParseHexNumber(box.text);
  SetCode(value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt);
  const std::int16_t byte = static_cast<std::int8_t>(code_ & 0xFF);
  Find(kCharacterBox)->text = value && byte != 0 ? std::u16string(1, text::DelimiterCharacter(byte)) : u"";
}

}  // namespace tabulyx::deliverables
