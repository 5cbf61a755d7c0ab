// How many tables a report holds, counted before it is read, for progress
// shown as "table 12 of 2000" by the renderers that read a report as it
// streams by.
#pragma once
#include <cstddef>
#include <string_view>

namespace tabulyx::tables_xml {

// The number of "<Table" start tags in the text: a quick count that does
// not parse (a start tag inside a comment or CDATA section counts too), so
// the total it gives may be off for such reports; one pass over the text.
std::size_t CountTables(std::u16string_view tables_xml);

}  // namespace tabulyx::tables_xml
