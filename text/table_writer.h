// Writes a laid-out table as delimited lines.
#pragma once
#include <string>

#include "text/table_layout.h"
#include "text/text_settings.h"

namespace tabulyx::text {

// Appends the table's lines to `out`, each ended by a line break. A leaf row
// gives one line per cell item, the first one labelled. Never fails.
void WriteTable(const TableLayout& table, const TextSettings& settings, std::u16string& out);

}  // namespace tabulyx::text
