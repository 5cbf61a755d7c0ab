/*
 * Precomputes the cumulative column and row edges of a range, so the accessors in the header are
 * lookups. OverflowSpan widens a cell's span column by column over free neighbours.
 */
#include "platform/office/cellpicture/cell_grid.h"

namespace tabulyx::office::cellpicture {
namespace {

// A cell a neighbour's text may run over: inside the range, holding no
// value and not part of a merged area.
bool IsFree(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range, int row, int column) {
  // Contains fails past either edge of the range, which ends the walks in OverflowSpan there.
  return range.Contains(row, column) && sheet.KindAt(row, column) == spreadsheet::CellKind::Empty &&
         !sheet.IsMerged(row, column);
}

}  // namespace

// Each vector starts at 0 and adds one size per column or row, so it holds one more edge than
// there are columns or rows.
CellGrid::CellGrid(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range) : range_(range) {
  column_edges_.reserve(static_cast<size_t>(range.columns()) + 1);
  column_edges_.push_back(0);
  for (int c = range.first_column; c <= range.last_column; ++c) {
    // Widths come in pixels at 0.75 point each: two columns of 64 pixels give edges 0, 48 and 96.
    column_edges_.push_back(column_edges_.back() + sheet.ColumnPixels(c) * 0.75);
  }
  row_edges_.reserve(static_cast<size_t>(range.rows()) + 1);
  row_edges_.push_back(0);
  // Row heights are added as they come, already in points.
  for (int r = range.first_row; r <= range.last_row; ++r) row_edges_.push_back(row_edges_.back() + sheet.RowHeight(r));
}

TextSpan OverflowSpan(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range, int row, int column,
                      bool to_left, bool to_right) {
  // Starts at the cell alone; each direction grows only when asked for and only over free cells.
  TextSpan span{column, column};
  if (to_right) {
    while (IsFree(sheet, range, row, span.last_column + 1)) ++span.last_column;
  }
  if (to_left) {
    while (IsFree(sheet, range, row, span.first_column - 1)) --span.first_column;
  }
  return span;
}

}  // namespace tabulyx::office::cellpicture
