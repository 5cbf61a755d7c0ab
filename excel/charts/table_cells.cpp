// Table cells of the charts' references.
#include "excel/charts/table_cells.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/cell_address.h"

namespace tabulyx::excel {
namespace {

// Charts refer only to what an old-format worksheet can hold.
constexpr std::int64_t kMaxReferenceRow = 65000;
// Both limits are checked before the cast to int, so a far-off position becomes nullopt rather
// than a wrapped number.
constexpr std::int64_t kMaxReferenceColumn = 256;

// Turns a 1-based row and column into a cell only inside 1..65000 rows and 1..256 columns; for
// example, row 65001 or column 257 gives nullopt.
std::optional<TableCell> Referable(std::int64_t row, std::int64_t column) {
  if (row < 1 || column < 1 || row > kMaxReferenceRow || column > kMaxReferenceColumn) return std::nullopt;
  return TableCell{static_cast<int>(row), static_cast<int>(column)};
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsValidChartValue(std::u16string_view text) {
  // Only the first two characters are looked at: "12" and "-5" pass, while "*", "" and a lone sign
  // fail.
  return (!text.empty() && IsDigit(text[0])) || (text.size() > 1 && IsDigit(text[1]));
}

// Cells that are neither text nor number (empty, error and so on) give an empty text, which
// IsValidChartValue rejects.
std::u16string CellText(const office::spreadsheet::CellValue& value) {
  using Kind = office::spreadsheet::CellValue::Kind;
  if (value.kind == Kind::Text) return com::Widen(value.text);
  if (value.kind != Kind::Number) return {};
  char buffer[40];
  // %.15G keeps at most 15 significant digits and switches to an exponent for very large or small
  // values: 0.1 + 0.2 gives "0.3", and 1e20 gives "1E+20".
  std::snprintf(buffer, sizeof buffer, "%.15G", value.number);
  return com::Widen(buffer);
}

// The origins sit past the heading rows and label columns, so every value position is added to
// them, plus 1 to make it 1-based.
TableCells::TableCells(const ChartTableContext& context)
    : context_(context),
      rows_as_series_(context.settings->chart_rows_as_series),
      origin_x_(context.table_x + context.side_depth),
      origin_y_(context.table_y + context.top_depth) {}

std::optional<TableCell> TableCells::SideCell(std::int64_t side, std::int64_t top, int item) const {
  std::int64_t row = 0;
  if (context_.split_cells) {
    // Split table number `item` follows `item` others, each with its
    // headings, its rows and one blank row.
    const std::int64_t split_height = context_.top_depth + context_.table_rows + 1;
    // For example, with top_depth 2 and table_rows 10 each split table takes 13 rows, so side 3 of
    // item 1 is at row origin_y_ + 3 + 13 + 1.
    row = origin_y_ + side + split_height * item + 1;
  } else {
    // Unsplit, the items of one side position lie on consecutive rows: with n_items 3, side 2 and
    // item 1, the row is origin_y_ + 6 + 1 + 1.
    row = origin_y_ + side * context_.n_items + item + 1;
  }
  // The column does not depend on the item, so every item of a top position shares it.
  return Referable(row, origin_x_ + top + 1);
}

std::optional<TableCell> TableCells::ValueCell(std::int64_t series, std::int64_t category, int item) const {
  // With rows as series, a series is a side position and a category a top position; otherwise the
  // two swap.
  return rows_as_series_ ? SideCell(series, category, item) : SideCell(category, series, item);
}

int TableCells::LabelLine(xml::Node element) const {
  int axes = 0;
  for (xml::Node p = element.Parent(); p; p = p.Parent()) {
    if (p.IsElementNamed("Axis")) ++axes;
  }
  return 2 * (axes - 1);
}

std::optional<TableCell> TableCells::SideLabel(xml::Node element, std::int64_t index) const {
  // Unsplit, a leaf spans n_items rows and its label sits on the row of its first item.
  const std::int64_t rows_per_leaf = context_.split_cells ? 1 : context_.n_items;
  return Referable(origin_y_ + index * rows_per_leaf + 1, context_.table_x + LabelLine(element));
}

std::optional<TableCell> TableCells::TopLabel(xml::Node element, std::int64_t index) const {
  // Top labels share the value cells' column for the same top index and take their row from the
  // nesting.
  return Referable(context_.table_y + LabelLine(element), origin_x_ + index + 1);
}

std::optional<TableCell> TableCells::CategoryLabelCell(xml::Node element, std::int64_t index) const {
  return rows_as_series_ ? TopLabel(element, index) : SideLabel(element, index);
}

std::optional<TableCell> TableCells::SeriesLabelCell(xml::Node element, std::int64_t index) const {
  return rows_as_series_ ? SideLabel(element, index) : TopLabel(element, index);
}

office::spreadsheet::CellValue TableCells::ValueAt(const TableCell& cell) const {
  return context_.table_sheet->ValueAt(cell.row, cell.column);
}

std::u16string TableCells::TextAt(const TableCell& cell) const { return CellText(ValueAt(cell)); }

std::u16string TableCells::ValueText(std::int64_t series, std::int64_t category, int item) const {
  const std::optional<TableCell> cell = ValueCell(series, category, item);
  // A position out of reach reads as empty text, the same as an empty cell.
  return cell ? TextAt(*cell) : std::u16string();
}

// The sheet name is quoted and the address is absolute, so the reference holds wherever the
// formula is placed.
std::string TableCells::Reference(const TableCell& cell) const {
  return office::spreadsheet::QuotedSheetName(context_.table_sheet->name()) + "!" +
         office::spreadsheet::CellAddress(cell.row, cell.column, /*absolute=*/true);
}

}  // namespace tabulyx::excel
