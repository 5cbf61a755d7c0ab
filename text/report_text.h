// The text of the whole report file: the prologue and every table.
#pragma once
#include <string>
#include <string_view>

#include "text/text_settings.h"

namespace tabulyx::text {

// Lays out every "/Document/Tables/Table" and returns the file's text
// without byte-order mark: a line break, the quoted data set and document
// descriptions each on a line, an empty line, then the tables. Throws
// script::ScriptError when the Tables XML is not XML or a table cannot be
// laid out.
std::u16string BuildReportText(std::u16string_view tables_xml, const TextSettings& settings);

}  // namespace tabulyx::text
