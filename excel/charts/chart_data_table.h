// The data table of one chart on the chart worksheet: labels and values
// that refer by formula to the table worksheet (each with the value it
// gives now), and plain texts where a label needs more than the table cell.
// An embedded chart's data sheet takes texts and numbers instead: the
// labels made plain and the values of the Tables XML read as numbers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "excel/charts/chart_run.h"

namespace tabulyx::excel {

class ChartDataTable {
 public:
  // The table starts at row `first_row` of the chart worksheet.
  ChartDataTable(const ChartRun& run, int first_row) : run_(run), first_row_(first_row) {}

  // Whether a cell may take chart data: columns up to 256, rows up to 65000
  // and at most 255 series rows below the table's first row.
  bool Fits(int row, int column) const;

  // Stores a text as it is. False (nothing written) out of bounds.
  bool Text(int row, int column, const std::u16string& text);
  // The category labels of `categories` from `first_column` on: references
  // to the table's label cells, or with column proportions charted the plain
  // label and its heading. "Frequency" has no label. Ends at the first
  // label out of bounds; the number of categories placed.
  int CategoryLabels(int row, int first_column, const std::vector<ChartMember>& categories);
  // A series label: a reference to the table's label cell, or the plain
  // text of the label with its column-proportion heading and `base` when
  // either is not empty ("Frequency" always so).
  void SeriesLabel(int row, int column, const ChartMember& series, const std::u16string& base);
  // The values of the series at `count` categories from `first_column` on:
  // a reference (or for an embedded chart the value read as a number in
  // the export locale) for each valid chart value, a gap otherwise.
  void Values(int row, int first_column, const ChartMember& series, const std::vector<ChartMember>& categories,
              int count);
  // The number format of value cells by the item type and decimals
  // (percentages "0%" or "0.0…%" with the table's percent signs).
  void FormatValues(const office::spreadsheet::CellRange& cells, const std::u16string& type, std::int32_t decimals);

 private:
  bool Reference(int row, int column, const std::optional<TableCell>& cell);
  // The value as a number when the export object reads it as one, else as text.
  bool Literal(int row, int column, const std::u16string& text);
  void Check(const office::Status& status) const;

  const ChartRun& run_;
  int first_row_;
};

}  // namespace tabulyx::excel
