/*
 * Writes font values as SpreadsheetML text: point sizes, opaque colours, vertAlign values and the
 * run properties of rich text.
 */
#include "platform/office/spreadsheet/font_xml.h"

#include <cstdio>

#include "platform/office/spreadsheet/cell_text_xml.h"

namespace tabulyx::office::spreadsheet {

std::string PointsText(double points) {
  char text[32];
  // "%.15g" drops trailing zeros and the point: 10.0 gives "10", 10.5 gives "10.5".
  std::snprintf(text, sizeof text, "%.15g", points);
  return text;
}

std::string ArgbText(std::uint32_t rgb) {
  char text[16];
  // Only the low 24 bits are kept, behind an opaque alpha: 0x336699 gives "FF336699".
  std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

std::string_view VerticalAlignValue(FontPosition position) {
  switch (position) {
    case FontPosition::Superscript: return "superscript";
    case FontPosition::Subscript: return "subscript";
    case FontPosition::Baseline: break;
  }
  return "baseline";
}

FontPosition FontPositionOf(std::string_view value) {
  if (value == "superscript") return FontPosition::Superscript;
  if (value == "subscript") return FontPosition::Subscript;
  return FontPosition::Baseline;
}

void AppendRunPropertiesXml(std::string& out, const Font& font) {
  out += "<rPr><rFont val=\"";
  AppendAttributeXml(out, font.name);
  out += "\"/>";
  if (font.bold) out += "<b/>";
  if (font.italic) out += "<i/>";
  if (font.strike) out += "<strike/>";
  // An automatic colour writes no color element.
  if (font.color) out += "<color rgb=\"" + ArgbText(*font.color) + "\"/>";
  out += "<sz val=\"" + PointsText(font.size) + "\"/>";
  // A bare <u/> is a single underline, the only kind Font holds.
  if (font.underline) out += "<u/>";
  // A baseline font writes no vertAlign.
  if (font.position != FontPosition::Baseline) {
    out += "<vertAlign val=\"";
    out += VerticalAlignValue(font.position);
    out += "\"/>";
  }
  out += "</rPr>";
}

}  // namespace tabulyx::office::spreadsheet
