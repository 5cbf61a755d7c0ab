// Auto-fit of columns and rows (Range.Columns.AutoFit, Rows.AutoFit),
// measured with the cells' real fonts (text_metrics.h).
//
// A column takes the width of its widest displayed text: texts, numbers as
// their number format shows them, formulas by their cached value; each
// explicit line of a text counts on its own, rotated text by its height.
// Merged cells are left out, as Excel leaves them out. A column without
// any such text keeps its width. Widths are capped at 255 characters.
//
// A row takes the height of its tallest cell: lines times the line height
// of the cell's font, with wrapped text broken at the column's width;
// never less than one line of the default font. Merged cells are left out.
//
// A rich text is measured in its largest run font, bold when any run is.
#pragma once
#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::spreadsheet {

// The displayed text of a cell (empty for an empty cell).
std::string DisplayedText(const Worksheet& sheet, int row, int column);

// Refused: columns outside 1 to 16384.
Status AutoFitColumns(Worksheet& sheet, int first_column, int last_column);
// Refused: rows outside 1 to 1,048,576.
Status AutoFitRows(Worksheet& sheet, int first_row, int last_row);

}  // namespace tabulyx::office::spreadsheet
