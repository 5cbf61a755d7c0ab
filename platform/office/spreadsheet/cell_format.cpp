/*
 * Applies partial format changes to whole formats and keeps each distinct format once. ApplyTo
 * builds the new CellFormat, passing the font parts through FontOverrides::On; Problem checks
 * values against Excel's limits. FormatTable keeps a vector for lookups by index and a map from
 * format to index, which Intern keeps in step.
 */
#include "platform/office/spreadsheet/cell_format.h"

#include <cmath>
#include <functional>

namespace tabulyx::office::spreadsheet {

Font FontOverrides::On(Font font) const {
  if (name) font.name = *name;
  if (size) font.size = *size;
  if (bold) font.bold = *bold;
  if (italic) font.italic = *italic;
  if (underline) font.underline = *underline;
  if (strike) font.strike = *strike;
  if (color) font.color = *color;
  if (position) font.position = *position;
  return font;
}

std::string FontOverrides::Problem() const {
  // Checks the name, size and colour with the limits FormatChange::Problem holds.
  return FormatChange{.font_name = name, .font_size = size, .font_color = color}.Problem();
}

CellFormat FormatChange::ApplyTo(CellFormat f) const {
  // Any case of General, such as "GENERAL", is stored as "General", so such formats compare equal
  // and intern once.
  if (number_format) f.number_format = IsGeneralFormat(*number_format) ? std::string(kGeneralFormat) : *number_format;
  f.font = FontParts().On(std::move(f.font));
  if (fill) f.fill = *fill;
  if (horizontal) f.alignment.horizontal = *horizontal;
  if (vertical) f.alignment.vertical = *vertical;
  if (orientation) f.alignment.orientation = *orientation;
  if (wrap) f.alignment.wrap = *wrap;
  if (shrink) f.alignment.shrink = *shrink;
  if (indent) {
    f.alignment.indent = *indent;
    // Only a positive indent changes the alignment; an indent of 0 leaves "general" alone.
    if (*indent > 0 && f.alignment.horizontal == HorizontalAlignment::General) {
      f.alignment.horizontal = HorizontalAlignment::Left;
    }
  }
  if (left) f.borders.left = *left;
  if (top) f.borders.top = *top;
  if (bottom) f.borders.bottom = *bottom;
  if (right) f.borders.right = *right;
  return f;
}

std::string FormatChange::Problem() const {
  if (font_size && !(*font_size >= 1 && *font_size <= 409)) return "A font size is 1 to 409 points";
  if (font_name && (font_name->empty() || font_name->size() > 31)) return "A font name has 1 to 31 characters";
  if (orientation && (*orientation < -90 || *orientation > 90)) return "An orientation is -90 to 90 degrees";
  if (indent && (*indent < 0 || *indent > 250)) return "An indent level is 0 to 250";
  if (number_format && number_format->size() > 255) return "A number format has at most 255 characters";
  // The outer optional says the change sets a colour, the inner one that it is not automatic; only
  // such a colour is range checked.
  for (const std::optional<Rgb>* color : {&font_color, &fill}) {
    if (*color && **color && ***color > 0xFFFFFF) return "A colour is 0xRRGGBB";
  }
  return {};
}

// Interning the default format first gives it index 0.
FormatTable::FormatTable() { Intern(CellFormat{}); }

std::uint32_t FormatTable::Intern(const CellFormat& format) {
  // try_emplace offers the next free index; a format already present keeps its index, and formats_
  // grows only for a new one.
  const auto [at, added] = index_.try_emplace(format, static_cast<std::uint32_t>(formats_.size()));
  if (added) formats_.push_back(format);
  return at->second;
}

size_t FormatTable::Hash::operator()(const CellFormat& f) const {
  size_t h = std::hash<std::string>()(f.number_format);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>()(f.font.name));
  mix(std::hash<double>()(f.font.size));
  mix(f.font.bold | (f.font.italic << 1) | (f.alignment.wrap << 2) | (f.alignment.shrink << 3) |
      (f.font.underline << 4) | (f.font.strike << 5));
  // Adding 1 keeps black, 0x000000, apart from automatic, which mixes 0.
  mix(f.font.color ? *f.font.color + 1 : 0);
  mix(static_cast<size_t>(f.font.position));
  mix(f.fill ? *f.fill + 1 : 0);
  // Shifting orientation by 90 maps -90..90 to 0..180, non-negative within its byte; an indent up
  // to 250 fits the bits from 16.
  mix(static_cast<size_t>(f.alignment.horizontal) | (static_cast<size_t>(f.alignment.vertical) << 4) |
      (static_cast<size_t>(f.alignment.orientation + 90) << 8) | (static_cast<size_t>(f.alignment.indent) << 16));
  mix(static_cast<size_t>(f.borders.left) | (static_cast<size_t>(f.borders.top) << 2) |
      (static_cast<size_t>(f.borders.bottom) << 4) | (static_cast<size_t>(f.borders.right) << 6));
  mix(static_cast<size_t>(f.style));
  return h;
}

bool IsGeneralFormat(std::string_view code) {
  // Compares ASCII letters ignoring case; a different length fails at once.
  if (code.size() != kGeneralFormat.size()) return false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char g = kGeneralFormat[i];
    if (g >= 'A' && g <= 'Z') g = static_cast<char>(g - 'A' + 'a');
    if (c != g) return false;
  }
  return true;
}

}  // namespace tabulyx::office::spreadsheet
