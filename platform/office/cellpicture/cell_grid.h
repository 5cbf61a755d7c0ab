// The layout of a worksheet range as a reader sees it: where each column
// and row starts, in points, at the sheet's column widths and row heights,
// and how far a cell's text may run over its empty neighbours.
#pragma once
#include <vector>

#include "platform/office/spreadsheet/cell_address.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::cellpicture {

class CellGrid {
 public:
  CellGrid(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range);

  const spreadsheet::CellRange& range() const { return range_; }
  double width() const { return column_edges_.back(); }
  double height() const { return row_edges_.back(); }
  // Edges in points from the range's top-left corner; a column or row of
  // the range only (the last edge of the range is Right(last_column)).
  double Left(int column) const { return column_edges_[static_cast<size_t>(column - range_.first_column)]; }
  double Right(int column) const { return column_edges_[static_cast<size_t>(column - range_.first_column + 1)]; }
  double Top(int row) const { return row_edges_[static_cast<size_t>(row - range_.first_row)]; }
  double Bottom(int row) const { return row_edges_[static_cast<size_t>(row - range_.first_row + 1)]; }

 private:
  spreadsheet::CellRange range_;
  std::vector<double> column_edges_;  // columns + 1
  std::vector<double> row_edges_;     // rows + 1
};

// Where a cell's text may show, in columns: the cell (or its merged area)
// alone, or further over the empty cells beside it in the direction its
// alignment runs (left-aligned text to the right, right-aligned to the
// left, centred both ways), as Excel lets text without wrapping overflow.
struct TextSpan {
  int first_column;
  int last_column;
};
TextSpan OverflowSpan(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range, int row, int column,
                      bool to_left, bool to_right);

}  // namespace tabulyx::office::cellpicture
