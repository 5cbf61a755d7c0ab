// Font values as SpreadsheetML writes them, shared by the styles part and
// the run properties of rich text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/office/spreadsheet/cell_format.h"

namespace tabulyx::office::spreadsheet {

// "12", "10.5": a size in points, as short as it reads back.
std::string PointsText(double points);
// "FFRRGGBB": an opaque colour.
std::string ArgbText(std::uint32_t rgb);

// A font position as the vertAlign element's value, and back (anything
// else is the baseline).
std::string_view VerticalAlignValue(FontPosition position);
FontPosition FontPositionOf(std::string_view value);

// Appends <rPr> for a run of rich text: the whole font, so the run never
// depends on the cell's, in the element order of CT_RPrElt (rFont, b, i,
// strike, color, sz, u, vertAlign). `font.name` is valid UTF-8.
void AppendRunPropertiesXml(std::string& out, const Font& font);

}  // namespace tabulyx::office::spreadsheet
