// The read helpers of a table: root axes, cell items shown, values by data position, properties.
#include "document/table.h"

#include "document/name_order.h"

namespace tabulyx::document {

// A static default CellItem keeps the returned span valid and never empty.
std::span<const CellItem> Table::DisplayCellItems() const {
  static const CellItem kCount;
  if (!HasValues() || cell_items.empty()) return std::span<const CellItem>(&kCount, 1);
  return cell_items;
}

const Axis* Table::RootAxis(std::u16string_view name) const {
  const Axis* axis = axes.Find(name);
  // An axis without sub-axes or axis headings shows nothing, so it is treated as absent.
  if (axis == nullptr || axis->sub_axes.empty() || axis->axis_headings.empty()) return nullptr;
  return axis;
}

// With 3 display items, column 2 and item 1 read index 7, which is attribute "c8". An item past
// the display count is empty rather than read from the next column.
std::string_view Table::Value(size_t row, size_t column, size_t item) const {
  if (!HasValues()) return {};
  const size_t items = DisplayCellItems().size();
  if (item >= items) return {};
  return cell_values.Value(row, items * column + item);
}

// A linear scan in document order, so the first of any duplicate names wins.
const Property* Table::FindProperty(std::u16string_view name) const {
  for (const Property& property : properties) {
    if (NamesEqualIgnoreCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace tabulyx::document
