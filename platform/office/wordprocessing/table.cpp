/*
 * Builds tables of rows and cells over a grid of column widths, numbers and finds cells by
 * position or grid column, and merges rectangular blocks of cells. Each cell owns a Story that
 * points back to it, which is how code on the story side climbs from a paragraph to its table.
 * Merge first checks the whole rectangle, then moves content and anchors into the top-left cell,
 * then rewrites spans and vertical merges and deletes the absorbed cells. Anchors are moved before
 * cells are deleted, so no Position is left pointing into a freed story.
 */
#include "platform/office/wordprocessing/table.h"

#include <algorithm>

#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {

// Maps side values 0, 1, 2… to -1, -2, -3…, keeping them apart from any non-negative index.
int BorderIndex(BorderSide side) { return -static_cast<int>(side) - 1; }

// row->table() must already be set, because the cell's story takes its document from the table.
Cell::Cell(Row* row) : row_(row), content_(row->table()->document(), this) {}

// Returns the 0-based grid column where the cell starts, found by summing the spans of the cells
// before it. For example, with spans 2, 1, 1, the third cell starts at column 3.
int Cell::GridColumn() const {
  int column = 0;
  for (const auto& cell : row_->cells()) {
    if (cell.get() == this) return column;
    column += cell->grid_span;
  }
  return column;
}

// Paragraphs are joined with "\r" and the text ends with "\r\a", the end-of-cell mark. Nested
// tables and raw blocks add nothing, and an empty cell gives "\r\a".
std::string Cell::RangeText() const {
  std::string text;
  bool first = true;
  for (const Block& block : content_.blocks()) {
    if (const Paragraph* p = AsParagraph(block)) {
      if (!first) text += '\r';
      text += p->Text();
      first = false;
    }
  }
  return text + "\r\a";
}

Span Cell::ContentSpan() const {
  Paragraph* first = content_.FirstParagraph();
  Paragraph* last = content_.LastParagraph();
  // A cell with no paragraphs gives a default span whose positions are invalid.
  if (!first || !last) return {};
  return {{first, 0}, {last, last->Length()}};
}

// Columns below 1 become 1. The width is divided with integer division and each column is at least
// 1 wide; for example, 9000 over 4 columns gives 2250. Each new cell gets one empty paragraph, so
// every story ends in a paragraph.
Table::Table(Story* story, int rows, int columns, int width) : story_(story) {
  const int count = std::max(columns, 1);
  grid.assign(static_cast<size_t>(count), std::max(width / count, 1));
  for (int r = 0; r < rows; ++r) {
    auto row = std::make_unique<Row>(this);
    for (int c = 0; c < count; ++c) {
      auto cell = std::make_unique<Cell>(row.get());
      cell->content().InsertParagraph(0);
      row->cells_.push_back(std::move(cell));
    }
    rows_.push_back(std::move(row));
  }
}

// Rows and columns are 1-based. In Counted mode every cell counts. Otherwise, cells that continue
// a vertical merge are skipped, so with cells A, B (continue), C, column 2 is C.
Cell* Table::CellAt(int row, int column) const {
  if (row < 1 || row > RowCount() || column < 1) return nullptr;
  const auto& cells = rows_[static_cast<size_t>(row - 1)]->cells();
  if (document().merged_cell_numbering == MergedCellNumbering::Counted) {
    return column <= static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column - 1)].get() : nullptr;
  }
  int number = 0;
  for (const auto& cell : cells) {
    if (cell->vertical_merge == VerticalMerge::Continue) continue;
    if (++number == column) return cell.get();
  }
  return nullptr;
}

int Table::RowNumber(const Row* row) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].get() == row) return static_cast<int>(i) + 1;
  return 0;
}

int Table::CellNumber(const Cell* cell) const {
  // In Skipped mode a continuing cell has no number and returns 0; a cell not in its row also
  // gives 0.
  const bool skip = document().merged_cell_numbering == MergedCellNumbering::Skipped;
  int number = 0;
  for (const auto& c : cell->row()->cells()) {
    if (skip && c->vertical_merge == VerticalMerge::Continue) {
      if (c.get() == cell) return 0;
      continue;
    }
    ++number;
    if (c.get() == cell) return number;
  }
  return 0;
}

// Unlike CellAt, the grid column here is 0-based, matching GridColumn. With spans 2 and 1, columns
// 0 and 1 give the first cell and column 2 the second.
Cell* Table::CellAtGrid(int row, int grid_column) const {
  if (row < 1 || row > RowCount()) return nullptr;
  int column = 0;
  for (const auto& cell : rows_[static_cast<size_t>(row - 1)]->cells()) {
    if (grid_column >= column && grid_column < column + cell->grid_span) return cell.get();
    column += cell->grid_span;
  }
  return nullptr;
}

namespace {

// True only when every block is a paragraph with no content, which includes a story with no
// blocks. A table or raw block makes the story non-empty.
bool IsEmptyContent(const Story& story) {
  for (const Block& block : story.blocks()) {
    const Paragraph* p = AsParagraph(block);
    if (!p || !p->content.empty()) return false;
  }
  return true;
}

}  // namespace

Status Table::Merge(Cell& from, Cell& to) {
  if (from.row()->table() != this || to.row()->table() != this) {
    return Status::Failure(com::E_INVALIDARG, "Cells of different tables cannot be merged");
  }
  if (&from == &to) return {};
  // The rectangle spans the two cells' rows and grid columns, whichever order from and to come in.
  const int row_a = RowNumber(from.row()), row_b = RowNumber(to.row());
  const int top = std::min(row_a, row_b), bottom = std::max(row_a, row_b);
  const int left = std::min(from.GridColumn(), to.GridColumn());
  const int right = std::max(from.GridColumn() + from.grid_span, to.GridColumn() + to.grid_span);
  // Each row must have cells that start at `left` and end at `right`.
  std::vector<std::pair<size_t, size_t>> ranges;  // per row: first cell index, one past the last
  for (int r = top; r <= bottom; ++r) {
    const auto& cells = rows_[static_cast<size_t>(r - 1)]->cells();
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t first = kNone, last = kNone;
    int column = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      // `first` is the cell that starts at `left`, and `last` is one past the cell that ends at
      // `right`. For example, spans 1, 2, 1 with left 1 and right 3 give (1, 2). A row with no
      // cell edge exactly at left or at right fails.
      if (column == left) first = i;
      column += cells[i]->grid_span;
      if (column == right) last = i + 1;
    }
    if (first == kNone || last == kNone || last <= first) {
      return Status::Failure(com::E_FAIL, "The cells cannot be merged: they do not make a rectangle on the table's grid");
    }
    ranges.emplace_back(first, last);
  }
  Document& doc = document();
  auto& top_cells = rows_[static_cast<size_t>(top - 1)]->cells_;
  Cell* target = top_cells[ranges.front().first].get();
  Story& target_story = target->content();
  // Whether the target still holds only empty paragraphs; this decides if the first incoming
  // content replaces them.
  bool target_empty = IsEmptyContent(target_story);
  // Moves every merged cell's content into the target (empty ones left out)
  // and takes the cells out of their rows.
  for (int r = top; r <= bottom; ++r) {
    auto& cells = rows_[static_cast<size_t>(r - 1)]->cells_;
    const auto [first, last] = ranges[static_cast<size_t>(r - top)];
    for (size_t i = first; i < last; ++i) {
      Cell* cell = cells[i].get();
      if (cell == target) continue;
      Story& story = cell->content();
      if (!IsEmptyContent(story)) {
        if (target_empty) {
          // The target's one empty paragraph gives way; its anchors go to the
          // first paragraph that comes in.
          Paragraph* incoming = story.FirstParagraph();
          Paragraph* old = target_story.FirstParagraph();
          // Every anchor in the old paragraph moves to offset 0 of the incoming one before the old
          // paragraph is freed by the clear below.
          doc.ForEachAnchor([&](Position& p) {
            if (p.paragraph == old) p = {incoming, 0};
          });
          target_story.blocks().clear();
          target_empty = false;
        }
        for (Block& block : story.blocks()) {
          // Paragraphs and nested tables are re-parented before the blocks move, so IndexOf,
          // PathOf and CellOf then see the target.
          if (Paragraph* p = AsParagraph(block)) Document::Adopt(*p, &target_story);
          if (Table* nested = AsTable(block)) nested->story_ = &target_story;
          target_story.blocks().push_back(std::move(block));
        }
        story.blocks().clear();
      } else {
        // The empty cell's paragraphs are not moved, so anchors in them go to the end of the
        // target's last paragraph before the cell is destroyed.
        Paragraph* end = target_story.LastParagraph();
        const Position to{end, end ? end->Length() : 0};
        doc.ForEachAnchor([&](Position& p) {
          if (p.paragraph && p.paragraph->story() == &story) p = to;
        });
      }
    }
  }
  const int span = right - left;
  for (int r = top; r <= bottom; ++r) {
    auto& cells = rows_[static_cast<size_t>(r - 1)]->cells_;
    const auto [first, last] = ranges[static_cast<size_t>(r - top)];
    Cell* kept = cells[first].get();
    kept->grid_span = span;
    if (r == top) {
      // The top cell starts a vertical merge only when rows were joined, and an existing merge
      // state is left as it is.
      if (bottom > top && kept->vertical_merge == VerticalMerge::None) kept->vertical_merge = VerticalMerge::Restart;
    } else {
      kept->vertical_merge = VerticalMerge::Continue;
      // The kept cell of a lower row gave its content to the target, so it gets an empty paragraph
      // to keep the story ending in one.
      if (kept->content().blocks().empty()) kept->content().InsertParagraph(0);
    }
    // The cells after the kept one in each row range are destroyed. Their content and anchors have
    // already been moved.
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(first + 1), cells.begin() + static_cast<std::ptrdiff_t>(last));
  }
  return {};
}

Status Table::SetHeadingFormat(int row, bool heading) {
  if (row < 1 || row > RowCount()) {
    return Status::Failure(com::E_INVALIDARG, "The table has no row " + std::to_string(row));
  }
  // Heading rows stay a leading run: turning a row on marks it and all rows above it, and turning
  // a row off clears it and all rows below. For example, row 3 on marks rows 1 to 3, and row 3 off
  // clears rows 3 to the end.
  if (heading) {
    for (int r = 0; r < row; ++r) rows_[static_cast<size_t>(r)]->heading_format = true;
  } else {
    for (int r = row - 1; r < RowCount(); ++r) rows_[static_cast<size_t>(r)]->heading_format = false;
  }
  return {};
}

void Table::SetAllowBreakAcrossPages(bool allow) {
  for (auto& row : rows_) row->allow_break_across_pages = allow;
}

// Null for a null paragraph or a body paragraph, because the body story has no cell.
Cell* CellOf(const Paragraph* paragraph) { return paragraph ? paragraph->story()->cell() : nullptr; }

// Climbs through each enclosing cell's table, so a paragraph in a table nested inside `table` also
// counts as inside it.
bool IsInside(const Paragraph* paragraph, const Table* table) {
  for (Cell* cell = CellOf(paragraph); cell;) {
    const Table* t = cell->row()->table();
    if (t == table) return true;
    cell = t->story()->cell();
  }
  return false;
}

}  // namespace tabulyx::office::wordprocessing
