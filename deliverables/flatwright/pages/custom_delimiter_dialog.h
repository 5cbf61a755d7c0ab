// The custom delimiter dialog: a character box and a box with the code in
// four hexadecimal digits, each updating the other as the user types. OK
// gives the delimiter: the low byte of the code, sign-extended as the
// delimiter settings store it.
#pragma once
#include <cstdint>
#include <optional>

#include "framework/pages/dialog.h"

namespace tabulyx::deliverables {

class CCustomDelimiterDlg : public framework::pages::Dialog {
 public:
  static constexpr int kDialogId = 106;
  static constexpr int kCharacterBox = 207;
  static constexpr int kHexadecimalBox = 209;

  explicit CCustomDelimiterDlg(const framework::pages::PageContext& context);

  // The code the boxes show: a 16-bit value, 0 while there is none.
  std::uint16_t code() const { return code_; }
  // After OK: the delimiter chosen; nullopt after Cancel.
  std::optional<std::int32_t> Delimiter() const;

  // The box texts as the other box sets them.
  void CharacterTyped();
  void HexadecimalTyped();

 private:
  void SetCode(std::optional<std::uint16_t> code);
  std::uint16_t code_ = 0;
};

}  // namespace tabulyx::deliverables
