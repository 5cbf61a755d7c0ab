// One table of the report: its axes, cell items, annotations, values, filters and properties.
#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "document/axis.h"
#include "document/cell_values.h"
#include "document/named_list.h"
#include "document/table_parts.h"

namespace tabulyx::document {

struct Table {
  std::u16string_view name;         // anchor and page file name
  std::u16string_view description;  // the title, mark-up (escaped when loaded if not well-formed)
  std::u16string_view base;         // display text; "-" when the document gave none or "-1"
  bool is_profile = false;          // Type "Profile", compared without regard to case
  bool is_populated = false;
  NamedList<Axis> axes;             // the root axes, normally "Side" and "Top"
  std::vector<CellItem> cell_items;     // as written; see DisplayCellItems
  std::vector<Annotation> annotations;  // in document order (normally the eight positions in order)
  CellValues cell_values;               // rows of every Layer, in order
  NamedList<Filter> filters;
  std::vector<Property> properties;

  // Whether the table is populated and has at least one value row.
  bool HasValues() const { return is_populated && cell_values.RowCount() > 0; }
  // The cell items the grid shows: those written, or a single "Count" when
  // the table has no values or lists none. Never empty.
  std::span<const CellItem> DisplayCellItems() const;
  // The root axis "Side" / "Top"; null when absent or when it has no sub-axis
  // or no axis heading (such an axis shows nothing).
  const Axis* SideAxis() const { return RootAxis(u"Side"); }
  const Axis* TopAxis() const { return RootAxis(u"Top"); }
  // The value of display cell item `item` at side position `row` and top
  // position `column`: attribute "c<K*column+item+1>" of value row `row`, K
  // being DisplayCellItems().size(). Empty when absent or the table has no values.
  std::string_view Value(size_t row, size_t column, size_t item) const;  // UTF-8
  // The first property whose name equals `name` without regard to case; null when absent.
  const Property* FindProperty(std::u16string_view name) const;

 private:
  const Axis* RootAxis(std::u16string_view name) const;
};

}  // namespace tabulyx::document
