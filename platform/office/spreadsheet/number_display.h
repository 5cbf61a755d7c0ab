// A number as a cell shows it under an Excel number format code: the text
// whose width auto-fit measures. Covers what reports use: "General",
// digit placeholders (0 # ?), decimals, thousands separators and scaling
// commas, percent, scientific notation, literal text ("..." and \x),
// sections for positive;negative;zero, and "@". Colours and conditions in
// brackets are skipped; a date or time format shows the number as General.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::spreadsheet {

std::string DisplayedNumber(double value, std::string_view format_code);

}  // namespace tabulyx::office::spreadsheet
