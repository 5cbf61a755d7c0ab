// Where the charts find a table on its worksheet: the cells of the labels
// and values of series and category elements (by their leaf positions), as
// the layout placed them, and those cells read back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "excel/charts/chart_context.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::excel {

// A cell of the table worksheet, 1-based.
struct TableCell {
  int row = 1;
  int column = 1;
};

class TableCells {
 public:
  explicit TableCells(const ChartTableContext& context);

  // Series come from the side axis (ChartRowsAsSeries), categories from the top.
  bool rows_as_series() const { return rows_as_series_; }

  // The cell of cell item `item` for a series and a category element (leaf
  // positions; 0 stands for "Frequency"). In split mode the item is found
  // in split table number `item`. nullopt beyond the referable rows and
  // columns.
  std::optional<TableCell> ValueCell(std::int64_t series, std::int64_t category, int item) const;
  // The label cell of a category or series element: `element` is the first
  // element of its block (its nesting gives the label's line), `index` its
  // leaf position.
  std::optional<TableCell> CategoryLabelCell(xml::Node element, std::int64_t index) const;
  std::optional<TableCell> SeriesLabelCell(xml::Node element, std::int64_t index) const;

  // The table cell's value as text ("" for empty cells and positions
  // beyond the referable ones).
  std::u16string ValueText(std::int64_t series, std::int64_t category, int item) const;
  std::u16string TextAt(const TableCell& cell) const;
  office::spreadsheet::CellValue ValueAt(const TableCell& cell) const;
  // The cell as a formula names it: 'T1'!$C$5.
  std::string Reference(const TableCell& cell) const;

 private:
  std::optional<TableCell> SideCell(std::int64_t side, std::int64_t top, int item) const;
  std::optional<TableCell> SideLabel(xml::Node element, std::int64_t index) const;
  std::optional<TableCell> TopLabel(xml::Node element, std::int64_t index) const;
  int LabelLine(xml::Node element) const;

  const ChartTableContext& context_;
  bool rows_as_series_;
  std::int64_t origin_x_, origin_y_;  // 0-based: the corner before the value block
};

// Whether a value text can be charted: its first or second character is a
// digit, so a number with one sign or currency character counts while text,
// "*" and an empty cell do not.
bool IsValidChartValue(std::u16string_view text);

// A cell value as text: a number as Excel's Range.Value gives it to text (at
// most 15 significant digits), a text as it is.
std::u16string CellText(const office::spreadsheet::CellValue& value);

}  // namespace tabulyx::excel
