// Finds the values of each shown cell in the table's "row" elements.
#include "text/cell_values.h"

#include <algorithm>
#include <charconv>

#include "platform/com/bstr.h"
#include "tables_xml/value_rows.h"
#include "tables_xml/xml_walk.h"
#include "text/quote.h"

namespace tabulyx::text {

using tables_xml::ForEachAttribute;
namespace {

// The number N of an attribute named "c<N>" exactly as the counter is
// written (no sign, no leading zero); 0 for any other name.
std::uint64_t CellAttributeNumber(std::string_view name) {
  if (name.size() < 2 || name[0] != 'c' || name[1] == '0') return 0;
  std::uint64_t number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + 1, end, number);
  return (error == std::errc() && stop == end) ? number : 0;
}

}  // namespace

CellValues::CellValues(xml::Node table, const CellOptions& side, const CellOptions& top,
                       std::size_t cell_items)
    : cell_items_(cell_items) {
  xml_rows_ = tables_xml::ValueRows(table);

  std::int64_t value_rows = 0;
  for (CellOption option : side.positions()) {
    switch (option) {
      case CellOption::kNormal: row_sources_.push_back(value_rows++); break;
      case CellOption::kDoNotShow: ++value_rows; break;
      case CellOption::kNoValue: row_sources_.push_back(kNoValues); break;
      default: break;
    }
  }

  std::uint64_t next_attribute = 1;
  for (CellOption option : top.positions()) {
    switch (option) {
      case CellOption::kNormal:
        valued_columns_.push_back(ValuedColumn{next_attribute, columns_++});
        next_attribute += cell_items_;
        break;
      case CellOption::kDoNotShow: next_attribute += cell_items_; break;
      case CellOption::kNoValue: ++columns_; break;
      default: break;
    }
  }
}

void CellValues::ReadRow(std::size_t row, std::vector<std::u16string>& cells) const {
  if (row >= row_sources_.size() || row_sources_[row] == kNoValues) return;
  // One pass over the row's attributes, each placed in its cell, instead of
  // a lookup per cell; a cell no attribute reaches stays empty.
  std::vector<std::u16string> texts(columns_ * cell_items_);
  const auto source = static_cast<std::size_t>(row_sources_[row]);
  if (source < xml_rows_.size()) {
    ForEachAttribute(xml_rows_[source], [&](std::string_view name, std::string_view value) {
      const std::uint64_t number = CellAttributeNumber(name);
      auto after = std::upper_bound(valued_columns_.begin(), valued_columns_.end(), number,
                                    [](std::uint64_t n, const ValuedColumn& c) { return n < c.first_attribute; });
      if (number == 0 || after == valued_columns_.begin()) return;
      const ValuedColumn& column = *(after - 1);
      const std::uint64_t item = number - column.first_attribute;
      if (item < cell_items_) texts[column.column * cell_items_ + item] = com::Widen(value);
    });
  }
  for (const std::u16string& text : texts) cells.push_back(Quoted(text));
}

}  // namespace tabulyx::text
