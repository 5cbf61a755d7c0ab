// Cell coordinates of a worksheet and their A1 notation: 1-based rows and
// columns within Excel's grid (1,048,576 rows x 16,384 columns), ranges as
// inclusive rectangles, column letters, addresses and sheet names as
// formulas quote them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::office::spreadsheet {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct CellRange {
  int first_row = 1;
  int first_column = 1;
  int last_row = 1;
  int last_column = 1;

  static CellRange Cell(int row, int column) { return {row, column, row, column}; }
  // Every cell of the sheet (Excel's Cells).
  static CellRange WholeSheet() { return {1, 1, kMaxRows, kMaxColumns}; }

  int rows() const { return last_row - first_row + 1; }
  int columns() const { return last_column - first_column + 1; }
  bool IsSingleCell() const { return first_row == last_row && first_column == last_column; }
  bool IsWholeSheet() const { return first_row == 1 && first_column == 1 && last_row == kMaxRows && last_column == kMaxColumns; }
  // Corners in order and inside the grid.
  bool IsValid() const;
  bool Contains(int row, int column) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
  bool Overlaps(const CellRange& o) const {
    return first_row <= o.last_row && o.first_row <= last_row && first_column <= o.last_column && o.first_column <= last_column;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// "A", "Z", "AA", ..., "XFD" for 1 to 16384.
std::string ColumnName(int column);
// Appends ColumnName(column) followed by the row: "B7".
void AppendCellAddress(std::string& out, int row, int column);
// "B7", or "$B$7" when absolute.
std::string CellAddress(int row, int column, bool absolute = false);
// "A1:C4" ("A1" for one cell), "$A$1:$C$4" when absolute.
std::string RangeAddress(const CellRange& range, bool absolute = false);
// Reads "B7", "$B$7", "A1:C4", "$A$1:$C$4"; nullopt for anything else or
// outside the grid.
std::optional<CellRange> ParseRangeAddress(std::string_view text);

// A sheet name as a formula names it: always in apostrophes, with inner
// apostrophes doubled ('T1', 'Bob''s'), which Excel reads for every name.
std::string QuotedSheetName(std::string_view sheet);

}  // namespace tabulyx::office::spreadsheet
