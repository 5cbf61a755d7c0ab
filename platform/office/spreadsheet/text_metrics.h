// Widths and heights of cell text in pixels at 96 dpi, measured with the
// real font metrics through fontconfig and FreeType, as Excel measures with
// GDI: hinted whole-pixel advances at the font's pixel size. "Arial" is
// found as Liberation Sans (same metrics); characters the font lacks are
// measured in the font fontconfig offers for them (CJK faces, say). Faces
// and widths are cached per thread.
#pragma once
#include <string_view>

#include "platform/office/spreadsheet/cell_format.h"

namespace tabulyx::office::spreadsheet {

// The width of one line of UTF-8 text (line breaks are not expected).
int TextWidth(const Font& font, std::string_view line);
// The height of one line of text in a row, as Excel sizes rows: the font's
// ascent and descent at its pixel size plus 2 pixels (17 for Arial 10).
int LineHeight(const Font& font);
// The widest of the digits 0-9: Excel's "maximum digit width".
int MaxDigitWidth(const Font& font);

}  // namespace tabulyx::office::spreadsheet
