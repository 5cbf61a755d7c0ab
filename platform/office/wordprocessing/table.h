// Word tables as the engine makes them (Tables.Add): rows of cells on a
// grid of columns, cells merged across (a cell spanning grid columns) and
// down (a first cell and the cells continuing it below), borders of the
// table and of single cells, cell padding, heading rows repeated on every
// page and rows kept from breaking across pages.
//
// Word numbers the cells of a row by position, a cell merged across
// counting once. Whether the cells that continue a vertical merge still
// count depends on the Word build (MergedCellNumbering, the document's
// setting): with Counted they do, with Skipped they are passed over.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/story.h"

namespace tabulyx::office::wordprocessing {

class Row;
class Table;

enum class MergedCellNumbering { Counted, Skipped };

// Word's border ids (wdBorderTop -1 ... wdBorderVertical -6).
enum class BorderSide { Top = -1, Left = -2, Bottom = -3, Right = -4, Horizontal = -5, Vertical = -6 };
// Index 0 to 5 of a side in the border arrays, in that order.
int BorderIndex(BorderSide side);

// wdLineStyleNone 0, wdLineStyleSingle 1.
enum class LineStyle { None = 0, Single = 1 };

struct Border {
  LineStyle style = LineStyle::None;
  int width = 4;                         // eighths of a point (wdLineWidth050pt is 4)
  std::optional<std::uint32_t> color;    // 0xRRGGBB; none: automatic
  friend bool operator==(const Border&, const Border&) = default;
};
using Borders = std::array<std::optional<Border>, 6>;  // by BorderIndex; none: not set

// wdTextOrientationHorizontal 0, Upward 2, Downward 3.
enum class TextOrientation { Horizontal = 0, Upward = 2, Downward = 3 };

enum class VerticalMerge : std::uint8_t { None, Restart, Continue };

class Cell {
 public:
  explicit Cell(Row* row);
  Row* row() const { return row_; }
  Story& content() { return content_; }
  const Story& content() const { return content_; }

  int grid_span = 1;
  VerticalMerge vertical_merge = VerticalMerge::None;
  Borders borders;
  TextOrientation orientation = TextOrientation::Horizontal;

  // The first grid column the cell covers, from 0.
  int GridColumn() const;
  // Cell.Range.Text: its paragraphs' text joined by "\r", then the end of
  // cell mark "\r\a".
  std::string RangeText() const;
  // From the start of the first paragraph to the end of the last.
  Span ContentSpan() const;

 private:
  friend class Table;
  Row* row_;
  Story content_;
};

class Row {
 public:
  explicit Row(Table* table) : table_(table) {}
  Table* table() const { return table_; }
  std::vector<std::unique_ptr<Cell>>& cells() { return cells_; }
  const std::vector<std::unique_ptr<Cell>>& cells() const { return cells_; }

  bool heading_format = false;             // repeated at the top of every page
  bool allow_break_across_pages = true;

 private:
  friend class Table;
  friend class Document;
  Table* table_;
  std::vector<std::unique_ptr<Cell>> cells_;
};

class Table {
 public:
  // `rows` by `columns` cells, each with one empty paragraph, on a grid of
  // `columns` equal columns sharing `width` twips.
  Table(Story* story, int rows, int columns, int width);
  Story* story() const { return story_; }
  Document& document() const { return story_->document(); }

  std::vector<std::unique_ptr<Row>>& rows() { return rows_; }
  const std::vector<std::unique_ptr<Row>>& rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Grid column widths in twips.
  std::vector<int> grid;

  // AutoFitBehavior wdAutoFitContent: the columns are fitted to their
  // content when the document is saved (table_layout.h); otherwise they
  // keep the widths of `grid`.
  bool fit_to_content = false;
  Borders borders;
  bool shadow = false;
  // Cell padding (LeftPadding, RightPadding) in points; none: the default.
  std::optional<double> left_padding;
  std::optional<double> right_padding;

  // Table.Cell(row, column), both from 1, numbered as the document's
  // MergedCellNumbering says; null when there is no such cell.
  Cell* CellAt(int row, int column) const;
  // The position of a row or cell, from 1; 0 when not in this table.
  int RowNumber(const Row* row) const;
  // The cell's number in its row under the document's numbering (0 for a
  // continuation cell that the numbering passes over).
  int CellNumber(const Cell* cell) const;
  // The cell of row `row` (from 1) covering grid column `grid_column`
  // (from 0); null when none.
  Cell* CellAtGrid(int row, int grid_column) const;

  // Cell.Merge(MergeTo): the rectangle of cells between the two becomes one
  // cell holding their contents (the empty ones left out). Refused when the
  // cells do not form a rectangle on the grid or lie in another table.
  Status Merge(Cell& from, Cell& to);

  // Rows(row).HeadingFormat. Word repeats only a block of rows from the top
  // of the table, so making a row a heading row makes the rows above it
  // heading rows too, and taking it away takes it from the rows below.
  Status SetHeadingFormat(int row, bool heading);
  // Rows.AllowBreakAcrossPages for every row.
  void SetAllowBreakAcrossPages(bool allow);

 private:
  Story* story_;
  std::vector<std::unique_ptr<Row>> rows_;
  friend class Document;
};

// True when the paragraph lies in `table` (in one of its cells, or deeper).
bool IsInside(const Paragraph* paragraph, const Table* table);
// The cell whose story holds the paragraph; null in the body.
Cell* CellOf(const Paragraph* paragraph);

}  // namespace tabulyx::office::wordprocessing
