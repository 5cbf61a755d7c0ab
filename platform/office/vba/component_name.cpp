// Identifier rules of component names.
#include "platform/office/vba/component_name.h"

namespace tabulyx::office::vba {
namespace {

// Any code unit from 0x80 up counts as a letter, so names with non-ASCII letters pass.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsValidComponentName(std::u16string_view name) {
  // The length is counted in UTF-16 code units; a name such as "_A" or "1A" fails on its first
  // character.
  if (name.empty() || name.size() > kMaxComponentName || !IsLetter(name[0])) return false;
  for (char16_t c : name)
    if (!IsLetter(c) && !IsDigit(c) && c != u'_') return false;
  return true;
}

}  // namespace tabulyx::office::vba
