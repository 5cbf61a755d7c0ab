// Checks of a table laid out by the Excel layout, wherever the worksheet
// is: a table sheet of the Excel export or the worksheet object of a slide.
#pragma once
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::testing {

// The table of html_worked_example.xml (side variable A of E and F, top
// variable G of M and N, Count and ColPercent) with its top left corner,
// the first line of top headings over the first side heading column, at
// (row, column): labels, merges, turned side label, values and their
// formats.
void ExpectWorkedExampleCells(const office::spreadsheet::Worksheet& sheet, int row, int column);

}  // namespace tabulyx::testing
