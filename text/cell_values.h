// Finds the values of each shown cell in the table's "row" elements.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xml/dom.h"
#include "text/cell_options.h"

namespace tabulyx::text {

class CellValues {
 public:
  // Plans the reading from the table's "CellValues/Layer/row" elements, the
  // positions of both axes and the number of cell items (at least 1). Rows
  // are numbered across the side positions with values, shown or hidden;
  // attributes across the top positions with values, cell item by cell item
  // within a column. Never fails.
  CellValues(xml::Node table, const CellOptions& side, const CellOptions& top, std::size_t cell_items);

  // Appends the quoted texts of table row `row` (the shown leaf rows counted
  // from 0) to `cells`, column by column and cell item by cell item within a
  // column; appends nothing for a row without values. A missing XML row or
  // attribute gives empty texts. Never fails.
  void ReadRow(std::size_t row, std::vector<std::u16string>& cells) const;

 private:
  static constexpr std::int64_t kNoValues = -1;

  // A column with values and the number of its first attribute.
  struct ValuedColumn {
    std::uint64_t first_attribute;
    std::size_t column;
  };

  std::vector<xml::Node> xml_rows_;
  std::vector<std::int64_t> row_sources_;    // per table row: XML row index or kNoValues
  std::vector<ValuedColumn> valued_columns_;  // ascending by first attribute
  std::size_t columns_ = 0;                   // shown columns, with or without values
  std::size_t cell_items_;
};

}  // namespace tabulyx::text
