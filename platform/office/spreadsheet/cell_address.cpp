/*
 * Converts between 1-based cell coordinates and A1 notation: column letters, cell and range
 * addresses with or without "$", and quoted sheet names. ParseCell consumes what it reads from the
 * view, so ParseRangeAddress can then look for ":" and a second cell and finally require that
 * nothing is left over.
 */
#include "platform/office/spreadsheet/cell_address.h"

#include <charconv>

namespace tabulyx::office::spreadsheet {

bool CellRange::IsValid() const {
  return first_row >= 1 && first_column >= 1 && first_row <= last_row && first_column <= last_column &&
         last_row <= kMaxRows && last_column <= kMaxColumns;
}

std::string ColumnName(int column) {
  char letters[4];
  int n = 0;
  // Bijective base 26: decrementing before each digit makes 26 give "Z" and 27 give "AA". Letters
  // come out least significant first, so 16384 gives D, F, X, reversed on return.
  while (column > 0 && n < 4) {
    --column;
    letters[n++] = static_cast<char>('A' + column % 26);
    column /= 26;
  }
  return std::string(std::make_reverse_iterator(letters + n), std::make_reverse_iterator(letters));
}

void AppendCellAddress(std::string& out, int row, int column) {
  out += ColumnName(column);
  char digits[12];
  // Writes the row without a temporary string; twelve characters hold any int's digits and sign.
  const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
  out.append(digits, end);
}

std::string CellAddress(int row, int column, bool absolute) {
  if (!absolute) {
    std::string out;
    AppendCellAddress(out, row, column);
    return out;
  }
  return "$" + ColumnName(column) + "$" + std::to_string(row);
}

std::string RangeAddress(const CellRange& range, bool absolute) {
  std::string out = CellAddress(range.first_row, range.first_column, absolute);
  if (!range.IsSingleCell()) out += ":" + CellAddress(range.last_row, range.last_column, absolute);
  return out;
}

namespace {

// One "$B$7" / "B7" at the start of `text`; consumes it.
bool ParseCell(std::string_view& text, int& row, int& column) {
  if (!text.empty() && text[0] == '$') text.remove_prefix(1);
  column = 0;
  size_t letters = 0;
  // A fourth letter is still read so the check below can refuse it: "ABCD1" fails.
  while (letters < text.size() && letters < 4) {
    char c = text[letters];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    ++letters;
  }
  if (letters == 0 || letters > 3) return false;
  text.remove_prefix(letters);
  if (!text.empty() && text[0] == '$') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
  // Requires at least one digit and no sign, so "B-7" is refused though from_chars reads -7.
  if (ec != std::errc() || end == text.data() || text[0] == '+' || text[0] == '-') return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  // At least one letter makes the column 1 or more, so only the upper bounds need checking: "XFE1"
  // is column 16385 and fails.
  return row >= 1 && row <= kMaxRows && column <= kMaxColumns;
}

}  // namespace

std::optional<CellRange> ParseRangeAddress(std::string_view text) {
  CellRange range;
  if (!ParseCell(text, range.first_row, range.first_column)) return std::nullopt;
  range.last_row = range.first_row;
  range.last_column = range.first_column;
  if (!text.empty() && text[0] == ':') {
    text.remove_prefix(1);
    if (!ParseCell(text, range.last_row, range.last_column)) return std::nullopt;
  }
  // Refuses trailing text such as "A1:B2x" and corners in the wrong order such as "C4:A1".
  if (!text.empty() || !range.IsValid()) return std::nullopt;
  return range;
}

std::string QuotedSheetName(std::string_view sheet) {
  std::string out = "'";
  for (char c : sheet) {
    out += c;
    // Doubling each apostrophe turns Bob's into 'Bob''s'.
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

}  // namespace tabulyx::office::spreadsheet
