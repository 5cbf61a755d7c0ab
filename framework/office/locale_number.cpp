/*
 * Parses number text written in a given locale into a double variant, and falls back to the text
 * itself.
 */
#include "framework/office/locale_number.h"

#include <string>

namespace tabulyx::framework {

com::Variant ConvertLocaleStringToDouble(std::u16string_view text, com::LCID lcid) {
  if (text.empty()) return com::Variant::Str(u"");
  bool percent = text.back() == u'%';
  std::u16string_view number = percent ? text.substr(0, text.size() - 1) : text;
  com::Variant value;
  if (com::Failed(com::ChangeType(value, com::Variant::Str(std::u16string(number)), com::VT_R8, lcid,
                                  com::VARIANT_NOUSEROVERRIDE)))
    return com::Variant::Str(std::u16string(text));
  // For example, "45%" parses "45" to 45.0, which becomes 0.45.
  return percent ? com::Variant::R8(value.r8() / 100) : value;
}

}  // namespace tabulyx::framework
