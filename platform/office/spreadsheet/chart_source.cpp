// Worksheet cells read by charts.
#include "platform/office/spreadsheet/chart_source.h"

namespace tabulyx::office::spreadsheet {

drawingml::CellReader ChartValueReader(const Worksheet& sheet) {
  // The lambda holds `sheet` by reference. Numbers and texts become chart values; any other kind
  // becomes std::monostate.
  return [&sheet](int row, int column) -> drawingml::CellValue {
    CellValue value = sheet.ValueAt(row, column);
    switch (value.kind) {
      case CellValue::Kind::Number: return value.number;
      case CellValue::Kind::Text: return std::move(value.text);
      default: return std::monostate{};
    }
  };
}

drawingml::CellFormatReader ChartFormatReader(const Worksheet& sheet) {
  // Returns each cell's number format code by value.
  return [&sheet](int row, int column) { return sheet.FormatAt(row, column).number_format; };
}

}  // namespace tabulyx::office::spreadsheet
