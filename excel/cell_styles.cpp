// The seven cell looks.
#include "excel/cell_styles.h"

namespace tabulyx::excel {
namespace {

using office::spreadsheet::FormatChange;
using office::spreadsheet::HorizontalAlignment;
using office::spreadsheet::VerticalAlignment;

// One row of the style table holds a style's workbook name plus the alignment and font that its
// change sets.
struct Look {
  CellStyle style;
  std::string_view name;
  // Text rotation is given in degrees; only VariableTextSide turns its text, by 90.
  int orientation;
  VerticalAlignment vertical;
  HorizontalAlignment horizontal;
  bool label;  // wraps with WrapLabelText
  double size;
  bool bold;
};

// The row order here is the order in which AddNamedStyles adds styles. kNone has no row, so LookOf
// gives null for it.
constexpr Look kLooks[] = {
    {CellStyle::kFooter, "Footer", 0, VerticalAlignment::Bottom, HorizontalAlignment::Left, false, 12, false},
    {CellStyle::kHeader, "Header", 0, VerticalAlignment::Bottom, HorizontalAlignment::Left, false, 12, false},
    {CellStyle::kVariableTextTop, "VariableTextTop", 0, VerticalAlignment::Center, HorizontalAlignment::Center, true,
     10, true},
    {CellStyle::kVariableTextSide, "VariableTextSide", 90, VerticalAlignment::Center, HorizontalAlignment::Center,
     true, 10, true},
    {CellStyle::kElementTextTop, "ElementTextTop", 0, VerticalAlignment::Center, HorizontalAlignment::Center, true, 8,
     false},
    {CellStyle::kElementTextSide, "ElementTextSide", 0, VerticalAlignment::Center, HorizontalAlignment::Left, true, 8,
     false},
    {CellStyle::kValue, "Value", 0, VerticalAlignment::Bottom, HorizontalAlignment::Right, false, 8, false},
};

// The lookup is a linear search over the seven rows.
const Look* LookOf(CellStyle style) {
  for (const Look& look : kLooks) {
    if (look.style == style) return &look;
  }
  return nullptr;
}

}  // namespace

std::string_view StyleName(CellStyle style) {
  const Look* look = LookOf(style);
  return look ? look->name : std::string_view();
}

FormatChange StyleChange(CellStyle style, bool wrap_label_text) {
  FormatChange change;
  const Look* look = LookOf(style);
  // kNone gives a default-constructed change, with none of the look's fields set.
  if (!look) return change;
  change.orientation = look->orientation;
  change.horizontal = look->horizontal;
  change.vertical = look->vertical;
  // Only label styles wrap, and only when `wrap_label_text` asks for it.
  change.wrap = look->label && wrap_label_text;
  change.shrink = false;
  // Every style uses the Arial font; only size and boldness differ.
  change.font_name = "Arial";
  change.bold = look->bold;
  change.italic = false;
  change.font_size = look->size;
  return change;
}

office::Status AddNamedStyles(office::spreadsheet::Workbook& workbook, bool wrap_label_text) {
  for (const Look& look : kLooks) {
    int index = 0;
    // `index` receives the new style's place, which style(index) then uses to reach it.
    TABULYX_RETURN_IF_FAILED(workbook.AddStyle(look.name, &index));
    office::spreadsheet::NamedStyle& named = workbook.style(index);
    // Only font and alignment belong to the style, so borders, patterns and number formats set
    // directly on cells are not overridden by applying it.
    named.include_number = false;
    named.include_font = true;
    named.include_alignment = true;
    named.include_border = false;
    named.include_patterns = false;
    named.include_protection = false;
    // The look is layered onto the style's existing format rather than replacing it wholesale.
    named.format = StyleChange(look.style, wrap_label_text).ApplyTo(named.format);
  }
  return office::Status();
}

}  // namespace tabulyx::excel
