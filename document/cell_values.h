// The value texts of one table, kept compactly and found by row and value index in constant time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabulyx::document {

// Row r holds the values of side data position r; value index i (from 0) of
// a row is its attribute "c<i+1>", which for K cell items is K * column + item.
// An empty or missing value is absent. Texts are kept in UTF-8, as read:
// they are nearly all the document's text and are written out as UTF-8.
class CellValues {
 public:
  size_t RowCount() const { return row_starts_.size() - 1; }
  // Number of value indexes the row spans (its highest written index + 1);
  // 0 for a row past the end.
  size_t ValueCount(size_t row) const;
  // The value at (row, index); empty when absent or out of range.
  std::string_view Value(size_t row, size_t index) const;
  bool HasValue(size_t row, size_t index) const { return !Value(row, index).empty(); }

  // Appends a row from (index, text) pairs in any order; gaps stay empty and
  // the first of two values with the same index is kept. Throws
  // std::length_error when the table's texts outgrow 32-bit offsets.
  void AddRow(std::vector<std::pair<std::uint32_t, std::string_view>>& values);
  // Drops spare capacity once loading is done. Never fails.
  void Compact();

 private:
  template <class Ends>
  void Append(Ends& ends, std::vector<std::pair<std::uint32_t, std::string_view>>& values, size_t count);
  size_t End(size_t cell) const { return wide_ ? ends_[cell] : short_ends_[cell]; }

  std::string text_;  // every value, back to back
  // Per cell: end of its text in text_. A table's texts nearly always fit in
  // 64 KiB, and cells are most of the model: 16-bit ends until they do not.
  std::vector<std::uint16_t> short_ends_;
  std::vector<std::uint32_t> ends_;
  bool wide_ = false;                         // ends_ in use instead of short_ends_
  std::vector<std::uint32_t> row_starts_{0};  // per row: its first cell; one extra at the end
};

}  // namespace tabulyx::document
