// The body cells of a table: one paragraph per cell item, in the style of
// its row, its column and its cell item.
#include "platform/com/bstr.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/xml_walk.h"
#include "word/word_table.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

// Flattens every row element under each CellValues and Layer, in document order, into one list;
// WriteValues counts its data rows from 1 into this list, so the first row of the first layer is
// data row 1.
std::vector<xml::Node> ValueRows(xml::Node table) {
  std::vector<xml::Node> rows;
  for (xml::Node values = FirstChildElement(table, "CellValues"); values;
       values = NextSiblingElement(values, "CellValues")) {
    for (xml::Node layer = FirstChildElement(values, "Layer"); layer; layer = NextSiblingElement(layer, "Layer")) {
      for (xml::Node row = FirstChildElement(layer, "row"); row; row = NextSiblingElement(row, "row"))
        rows.push_back(row);
    }
  }
  return rows;
}

template <class T>
const T& At(const std::vector<T>& values, std::int64_t index) {
  // A missing index returns this shared default, so callers can keep the reference; an
  // out-of-range leaf type reads as an empty string.
  static const T none{};
  if (index < 0 || static_cast<std::uint64_t>(index) >= values.size()) return none;
  return values[static_cast<size_t>(index)];
}

// Where a paragraph stands among the cell items of its cell.
const char* ItemPosition(int k, int n) {
  // A single item takes both edges; with three items, k = 1, 2, 3 give Top, Middle, Bottom.
  if (n == 1) return "TopBottom";
  if (k == 1) return "Top";
  if (k == n) return "Bottom";
  return "Middle";
}

}  // namespace

void WordTable::WriteValues(xml::Node table) {
  const std::vector<xml::Node> rows = ValueRows(table);
  if (rows.empty()) return;
  show_percent_signs_ = tables_xml::ShowsPercentSigns(table);
  // Word rows start below the top heading rows. kNormal advances both the Word row and the data
  // row, kDoNotShow skips a data row and kNoValue leaves a Word row without data. For example,
  // with options Normal, DoNotShow, Normal and top_depth_ 2, Word rows 3 and 4 take data rows 1
  // and 3.
  int table_row = top_depth_;
  size_t data_row = 0;
  const std::uint64_t positions = std::min<std::uint64_t>(side_total_width_ + 1, side_options_.size());
  for (std::uint64_t p = 0; p < positions; ++p) {
    switch (side_options_[static_cast<size_t>(p)]) {
      case CellOption::kNormal:
        ++table_row;
        ++data_row;
        // A data row past the rows found gets a null node; the row is still walked, and WriteCell
        // then writes nothing for it.
        WriteRow(table_row, data_row <= rows.size() ? rows[data_row - 1] : xml::Node());
        break;
      case CellOption::kDoNotShow: ++data_row; break;
      case CellOption::kNoValue: ++table_row; break;
      default: break;
    }
  }
}

void WordTable::WriteRow(int table_row, xml::Node row) {
  std::int64_t value_number = 1;
  // The cell number starts one before this row's first body cell, because kNormal and kNoValue
  // both increment it before it is used.
  int cell = At(side_offset_, table_row) - 1;
  const std::uint64_t positions = std::min<std::uint64_t>(top_total_width_ + 1, top_options_.size());
  for (std::uint64_t q = 0; q < positions; ++q) {
    switch (top_options_[static_cast<size_t>(q)]) {
      case CellOption::kNormal:
        ++cell;
        WriteCell(table_row, cell, row, value_number);
        break;
      // A hidden column still uses up n_items_ values. With 2 items and a hidden first column, the
      // next shown cell reads c3 and c4.
      case CellOption::kDoNotShow: value_number += n_items_; break;
      case CellOption::kNoValue: ++cell; break;
      default: break;
    }
  }
}

void WordTable::WriteCell(int table_row, int cell_number, xml::Node row, std::int64_t& value_number) {
  wp::Cell* cell = word_table_->CellAt(table_row, cell_number);
  const std::int64_t first_value = value_number;
  // The count is advanced before the early return, so a missing cell or a null row still uses up
  // its n_items_ values.
  value_number += n_items_;
  if (!cell || !row) return;
  sel().Select(cell->ContentSpan());
  const std::string type_part = TypePart(table_row, cell_number);
  for (int k = 1; k <= n_items_; ++k) {
    // Item k reads attribute c(first_value + k - 1); for example, first_value 5 with 2 items reads
    // c5 and c6.
    const std::string name = "c" + std::to_string(first_value + k - 1);
    const std::u16string value = row.AttributeOr(name.c_str());
    // Each item after the first starts a new paragraph in the same cell.
    if (k > 1) (void)sel().TypeParagraph();
    (void)sel().TypeText(com::Narrow(tables_xml::ValueToEnter(value, show_percent_signs_)));
    // An item index past items_ happens only when items_ is empty and n_items_ defaulted to 1; the
    // style name then ends in an empty item part.
    const std::u16string& item = k - 1 < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(k - 1)] : u"";
    (void)sel().SetStyle(context_.styles->GetStyle(std::string("Cell ") + ItemPosition(k, n_items_) + " " +
                                                   type_part + " " + com::Narrow(item)));
  }
}

std::string WordTable::TypePart(int table_row, int cell) const {
  const std::string& column = At(top_leaf_type_, static_cast<std::int64_t>(cell) + side_depth_ -
                                                     At(side_offset_, table_row) + 1);
  const std::string& row = At(side_leaf_type_, table_row);
  // Precedence: an empty type yields to the other, Base on either axis wins, Category yields to
  // the other type, and otherwise the row's type wins. For example, column Category with row Base
  // gives Base.
  if (column.empty()) return row;
  if (row.empty()) return column;
  if (column == "Base" || row == "Base") return "Base";
  if (column == "Category" && row == "Category") return "Category";
  if (column == "Category") return row;
  if (row == "Category") return column;
  return row;
}

}  // namespace tabulyx::word
