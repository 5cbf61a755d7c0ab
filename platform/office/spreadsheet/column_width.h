// Excel's column width units. A width is counted in characters: widths of
// the digit "0" in the workbook's default font, the "maximum digit width"
// (MDW), plus 5 pixels of cell padding. This workbook's default font is
// Arial 10 (Liberation Sans measures the same), whose MDW at 96 dpi is 7
// pixels, as for Calibri 11: the standard width 8.43 is 64 pixels.
#pragma once

namespace tabulyx::office::spreadsheet {

constexpr int kMaxDigitWidth = 7;   // pixels, Arial 10 at 96 dpi
constexpr int kCellPadding = 5;     // pixels
constexpr double kMaxColumnWidth = 255;  // characters
// The default font's row height: 17 pixels.
constexpr double kDefaultRowHeight = 12.75;  // points
constexpr double kStandardColumnWidth = 8.43;

// Characters to whole pixels, as Excel rounds a ColumnWidth it is given.
int PixelsFromCharacters(double characters);
// Pixels to the characters Excel reports as ColumnWidth (two decimals).
double CharactersFromPixels(int pixels);
// The width attribute of <col> and defaultColWidth: pixels / MDW, truncated
// to 1/256 (8.43 characters -> 9.140625).
double FileWidthFromPixels(int pixels);
// The inverse, for reading files back.
int PixelsFromFileWidth(double width);

}  // namespace tabulyx::office::spreadsheet
