// Column widths of a table that fits its content, as Word lays out a table
// made with AutoFitBehavior wdAutoFitContent: each column as wide as the
// longest line of text in it (measured in the fonts the paragraphs show,
// through the spreadsheet's text metrics) plus the cells' padding; where
// that would be wider than the room there is, the columns give way towards
// their longest word. Readers that lay tables out by the stored grid
// (LibreOffice) then show the same columns Word would.
#pragma once
#include <vector>

#include "platform/office/wordprocessing/styles.h"
#include "platform/office/wordprocessing/table.h"

namespace tabulyx::office::wordprocessing {

// Twips per grid column; `available` is the width the table may take.
std::vector<int> FitColumnsToContent(const Table& table, const StyleSheet& styles, int available);

}  // namespace tabulyx::office::wordprocessing
