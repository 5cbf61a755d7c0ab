// Compact storage of a table's value texts.
#include "document/cell_values.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tabulyx::document {

size_t CellValues::ValueCount(size_t row) const {
  // row_starts_ holds RowCount()+1 entries, so row+1 is valid here. For example, starts {0,3,3}
  // give row 0 three values and row 1 none.
  if (row >= RowCount()) return 0;
  return row_starts_[row + 1] - row_starts_[row];
}

std::string_view CellValues::Value(size_t row, size_t index) const {
  if (index >= ValueCount(row)) return {};
  const size_t cell = row_starts_[row] + index;
  // Cells are stored back to back across all rows, so a cell starts where the previous cell ended,
  // and cell 0 starts at 0. For example, ends {2,2,5} over "abcde" make cell 1 empty and cell 2
  // "cde".
  const size_t begin = cell == 0 ? 0 : End(cell - 1);
  return std::string_view(text_).substr(begin, End(cell) - begin);
}

void CellValues::AddRow(std::vector<std::pair<std::uint32_t, std::string_view>>& values) {
  // Rows are normally written in index order; sort only when they are not.
  auto by_index = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(values.begin(), values.end(), by_index)) std::stable_sort(values.begin(), values.end(), by_index);
  // The row spans its highest index + 1. For example, indexes {0,4} give 5 cells, with 1 to 3 left
  // empty.
  const size_t count = values.empty() ? 0 : size_t{values.back().first} + 1;
  size_t chars = 0;
  for (const auto& value : values) chars += value.second.size();
  constexpr size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Checked before anything changes, so a throw leaves the table as it was.
  if (short_ends_.size() + ends_.size() + count > kLimit || text_.size() + chars > kLimit) {
    throw std::length_error("too many cell values in one table");
  }
  // The first row that would take the text past 65535 bytes copies every existing end into 32-bit
  // ends. The switch is one-way.
  if (!wide_ && text_.size() + chars > std::numeric_limits<std::uint16_t>::max()) {
    ends_.assign(short_ends_.begin(), short_ends_.end());
    short_ends_ = {};
    wide_ = true;
  }
  if (wide_) {
    Append(ends_, values, count);
  } else {
    Append(short_ends_, values, count);
  }
}

template <class Ends>
void CellValues::Append(Ends& ends, std::vector<std::pair<std::uint32_t, std::string_view>>& values, size_t count) {
  using End = typename Ends::value_type;
  const size_t first = ends.size();
  // New cells start as empty cells ending at the current text length, so a row with no values
  // still records its row start.
  ends.resize(first + count, static_cast<End>(text_.size()));
  size_t next = 0;  // lowest index not yet written
  for (const auto& [index, text] : values) {
    if (index < next) continue;  // a repeated index: the first value stays
    // Cells skipped since the last value end where it ended.
    const auto before = static_cast<End>(text_.size());
    std::fill(ends.begin() + first + next, ends.begin() + first + index, before);
    text_.append(text);
    ends[first + index] = static_cast<End>(text_.size());
    next = size_t{index} + 1;
  }
  std::fill(ends.begin() + first + next, ends.end(), static_cast<End>(text_.size()));
  // The new cell count is where this row ends and the next row begins.
  row_starts_.push_back(static_cast<std::uint32_t>(ends.size()));
}

void CellValues::Compact() {
  // Called from TableHandler::End, after every row of the table has been added.
  text_.shrink_to_fit();
  short_ends_.shrink_to_fit();
  ends_.shrink_to_fit();
  row_starts_.shrink_to_fit();
}

}  // namespace tabulyx::document
