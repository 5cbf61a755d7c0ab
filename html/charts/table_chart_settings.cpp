// Per-table chart settings and cell item choice.
#include "html/charts/table_chart_settings.h"

#include "html/charts/chart_base.h"
#include "html/enum_names.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

using document::CellItemType;

// The table's text property `name`: the text when present and text-typed,
// nullopt when absent; `other_type` is set when present with another type.
std::optional<std::u16string_view> TextProperty(const document::Table& table, std::u16string_view name,
                                                bool& other_type) {
  // Cleared first, so a caller reusing one flag sees only this lookup's result.
  other_type = false;
  const document::Property* property = table.FindProperty(name);
  if (!property) return std::nullopt;
  // A property holding anything but text sets the flag and gives no text.
  if (property->value.type() != com::VT_BSTR) {
    other_type = true;
    return std::nullopt;
  }
  return std::u16string_view(property->value.str());
}

// A non-text property turns the structure off; an absent one keeps the exporter's setting; a text
// one is looked up by English name, and an unknown name gives unknown_text.
std::int32_t Structure(const document::Table& table, std::u16string_view name, std::int32_t setting,
                       std::int32_t unknown_text) {
  bool other_type = false;
  const auto text = TextProperty(table, name, other_type);
  if (other_type) return kNoChart;
  if (!text) return setting;
  return EnumValueOf(u"ChartStructure", *text).value_or(unknown_text);
}

// Returns the first item of the given type, so duplicates after it are never chosen.
std::optional<size_t> FindItem(std::span<const document::CellItem> items, CellItemType type) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].type == type) return i;
  }
  return std::nullopt;
}

}  // namespace

TableChartSettings ResolveTableChartSettings(const document::Table& table, const RenderSettings& settings) {
  TableChartSettings chart;
  bool other_type = false;
  // Text is mapped by ChartTypeFromText; a non-text property gives type 0 and no property the
  // exporter's type.
  if (const auto text = TextProperty(table, u"ChartType", other_type)) chart.type = ChartTypeFromText(*text);
  else chart.type = other_type ? 0 : settings.chart_type;
  chart.category_structure = Structure(table, u"ChartCategoryElements", settings.category_structure, kPerVariable);
  chart.special_structure = Structure(table, u"ChartSpecialElements", settings.special_structure, kPerElement);
  chart.cell_item_name = TextProperty(table, u"ChartCellItem", other_type);
  // Pies keep a disabled structure disabled but draw any other one per element.
  if (IsPieChart(chart.type)) {
    if (chart.category_structure != kNoChart) chart.category_structure = kPerElement;
    if (chart.special_structure != kNoChart) chart.special_structure = kPerElement;
  } else if (chart.type == kVariablePreview) {
    chart.special_structure = kNoChart;
    chart.category_structure = kPerVariable;
  }
  return chart;
}

size_t ChartCellItemIndex(const document::Table& table, const TableChartSettings& chart,
                          const RenderSettings& settings) {
  const auto items = table.DisplayCellItems();
  if (chart.cell_item_name) {
    const auto names = document::CellItemTypeNames();
    // The position of a type's name in the name list is its type number; names match without
    // regard to case.
    for (size_t type = 0; type < names.size(); ++type) {
      if (!com::EqualsIgnoreCase(names[type], *chart.cell_item_name)) continue;
      if (auto found = FindItem(items, static_cast<CellItemType>(type))) return *found;
      // A named type the table lacks ends the search, falling back to the exporter's choice.
      break;
    }
  }
  // A negative exporter setting means no choice, leaving "Count" or the first item.
  if (settings.chart_cell_item >= 0) {
    if (auto found = FindItem(items, static_cast<CellItemType>(settings.chart_cell_item))) return *found;
  }
  return FindItem(items, CellItemType::kCount).value_or(0);
}

std::optional<size_t> BaseCellItemIndex(const document::Table& table, bool single_valued) {
  const auto items = table.DisplayCellItems();
  // Single-valued elements take item 0 even when the table has no count items.
  if (single_valued) return 0;
  if (auto count = FindItem(items, CellItemType::kCount)) return count;
  return FindItem(items, CellItemType::kUnweightedCounts);
}

}  // namespace tabulyx::html
