// The seven looks of the Excel renderer's cells, as named workbook styles
// or as direct formatting.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::excel {

enum class CellStyle : std::uint8_t {
  kNone,
  kHeader,            // header annotations
  kFooter,            // footer annotations
  kVariableTextTop,   // variable labels of the top axis
  kVariableTextSide,  // variable labels of the side axis (rotated)
  kElementTextTop,    // element labels and column headings of the top axis
  kElementTextSide,   // element labels of the side axis
  kValue,             // the value block
};

// The style's name in the workbook ("Header", "VariableTextTop", ...);
// empty for kNone.
std::string_view StyleName(CellStyle style);

// The style's font and alignment as a format change; label styles wrap
// when `wrap_label_text` is on, values and annotations never.
office::spreadsheet::FormatChange StyleChange(CellStyle style, bool wrap_label_text);

// Adds the seven named styles (font and alignment only: number formats
// survive a style) in the order Footer, Header, VariableTextTop,
// VariableTextSide, ElementTextTop, ElementTextSide, Value.
office::Status AddNamedStyles(office::spreadsheet::Workbook& workbook, bool wrap_label_text);

}  // namespace tabulyx::excel
