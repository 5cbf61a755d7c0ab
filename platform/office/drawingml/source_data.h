// Series from a worksheet range read by rows, as Excel's SetSourceData
// makes them: each data row is a series, the label row above the data
// holds the category labels and the label column before it the series
// names.
//
// Which rows and columns are labels: the first row is a label row unless
// its cells right of the top-left corner are all numbers, and the first
// column likewise with the cells below the corner; the corner itself never
// decides. So a range whose top-left cell is empty has both when its first
// row and column hold labels (Excel's reading of such a corner, and the
// layout of every chart data table of ours), while a range of numbers only
// is all data. A table with several label rows or columns names them
// explicitly: categories then get one label level per row, and a series
// name joins its label cells with blanks.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <string>

#include "platform/office/drawingml/chart_series.h"
#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/cell_address.h"

namespace tabulyx::office::drawingml {

// A range of cells of one worksheet, named the way a chart's formulas
// name it: 'T1_Ch'!$B$1:$E$1.
struct SourceRange {
  std::string sheet;  // UTF-8
  spreadsheet::CellRange cells;
};
std::string SheetReference(std::string_view sheet, const spreadsheet::CellRange& cells);

// The value of the cell at a 1-based row and column of the source's sheet.
using CellReader = std::function<CellValue(int row, int column)>;
// The number format code of that cell ("0.0%"); empty or "General" for none.
using CellFormatReader = std::function<std::string(int row, int column)>;

struct SourceLabels {
  std::optional<int> rows;     // label rows above the data; nullopt: the rule above
  std::optional<int> columns;  // label columns before the data
};

// Excel's limit of series in one chart.
inline constexpr int kMaxSeries = 255;

// The series of `range` by rows, their values cached with the cells'
// number formats (`format`; none: "General"). Fails (and leaves `series` as
// it was) for a range outside the grid, without a data row or column, or
// with more than kMaxSeries data rows.
Status SeriesFromRows(const SourceRange& range, const CellReader& read, const SourceLabels& labels,
                      std::vector<Series>& series, const CellFormatReader& format = {});

}  // namespace tabulyx::office::drawingml
