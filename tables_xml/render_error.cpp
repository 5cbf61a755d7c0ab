// The errors the table renderers raise: script errors numbered vbObjectError.
#include "tables_xml/render_error.h"

#include "platform/com/hresult.h"
#include "platform/script/script_error.h"

namespace tabulyx::tables_xml {

void RaiseRenderError(std::u16string_view source, std::u16string description) {
  // The number is VB_OBJECT_ERROR; source and description are carried separately.
  throw script::ScriptError(com::VB_OBJECT_ERROR, std::u16string(source), std::move(description));
}

void RaiseRenderError(const ErrorWording& wording, std::u16string_view source, std::u16string_view text) {
  std::u16string description;
  // With kMacroWording the source is repeated at the front of the description, so it appears both
  // as the error's source and inside its text.
  if (wording.source_in_description) {
    description = source;
    description += u": ";
  }
  description += text;
  RaiseRenderError(source, std::move(description));
}

void RaiseMacroError(std::u16string_view source, std::u16string_view text) {
  RaiseRenderError(kMacroWording, source, text);
}

std::u16string NotFoundText(const ErrorWording& wording, std::u16string_view what, std::u16string_view name) {
  std::u16string text = u"Failed to find ";
  text += what;
  text += wording.before_name;
  // The separator comes from the wording: " : " for the script wording and a single space for the
  // macro wording.
  text += name;
  return text;
}

std::u16string InQuotes(std::u16string_view text) {
  std::u16string out;
  // Reserves room for the two quote marks around the text.
  out.reserve(text.size() + 2);
  out += u'\'';
  out += text;
  out += u'\'';
  return out;
}

std::u16string DecimalText(std::uint64_t number) {
  // std::to_string gives ASCII digits only, so widening each char to char16_t is exact.
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace tabulyx::tables_xml
