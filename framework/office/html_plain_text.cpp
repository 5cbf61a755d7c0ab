/*
 * Extracts the plain text of an HTML fragment through the caller's reusable XML document.
 */
#include "framework/office/html_plain_text.h"

#include "platform/xml/root_fragment.h"

namespace tabulyx::framework {

std::u16string TextFromHtml(std::u16string_view fragment, xml::Document& document) {
  // Without markup characters, parsing could not change the text.
  if (fragment.find_first_of(u"&<>\"'") == std::u16string_view::npos) return std::u16string(fragment);
  if (!document.Load(xml::WrapInRoot(fragment))) return std::u16string(fragment);
  return document.DocumentElement().Text();
}

}  // namespace tabulyx::framework
