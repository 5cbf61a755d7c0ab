// The styles part (xl/styles.xml): number formats (custom ones from id
// 164), fonts, fills (the two Excel reserves first), borders, one
// cellStyleXfs entry per named style with its Include flags, one cellXfs
// entry per distinct cell format (a cell's format index is its "s"), the
// named styles in cellStyles.
#pragma once
#include <string>

#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

std::string StylesPartXml(const Workbook& workbook);

// The id Excel gives a number format code: a built-in id (0 "General",
// 1 "0", 2 "0.00", 9 "0%", 10 "0.00%", 49 "@", ...) or -1.
int BuiltinNumberFormatId(std::string_view code);
// The code of a built-in id; empty when this writer does not know it.
std::string_view BuiltinNumberFormatCode(int id);

}  // namespace tabulyx::office::spreadsheet
