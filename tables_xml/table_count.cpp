/*
 * Counts table start tags by plain substring search, accepting "<Table" only when '>', '/' or
 * whitespace follows it.
 */
#include "tables_xml/table_count.h"

namespace tabulyx::tables_xml {

std::size_t CountTables(std::u16string_view text) {
  constexpr std::u16string_view kTag = u"<Table";
  std::size_t count = 0;
  // Each search resumes after the tag just found, so every occurrence is checked once.
  for (std::size_t at = text.find(kTag); at != std::u16string_view::npos; at = text.find(kTag, at + kTag.size())) {
    const std::size_t next = at + kTag.size();
    // A "<Table" that ends the text has no following character and is not counted.
    if (next >= text.size()) break;
    // "<Tables" and "<TableX" are other elements.
    const char16_t c = text[next];
    if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') ++count;
  }
  return count;
}

}  // namespace tabulyx::tables_xml
