// The chart's cell items.
#include "excel/charts/chart_cell_items.h"

#include "excel/charts/chart_settings.h"
#include "platform/com/bstr.h"

namespace tabulyx::excel {
namespace {

// Returns the position of the first cell item whose type matches, ignoring ASCII case, so a later
// duplicate type is never chosen; returns nullopt for an empty list or no match.
std::optional<int> IndexOfType(const std::vector<CellItemInfo>& items, std::u16string_view type) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (com::EqualsIgnoreAsciiCase(items[i].type, type)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

ChartCellItems ChooseChartCellItems(xml::Node table, const ExcelSettings& settings,
                                    const std::vector<CellItemInfo>& items) {
  ChartCellItems chosen;
  std::optional<int> index;
  // Fallback order: the table's own ChartCellItem property, then the export setting, then "Count".
  // Example: items {"ColPercent", "Count"} with no table property and a setting of "Mean" end at
  // index 1.
  if (const auto own = TableProperty(table, "ChartCellItem")) index = IndexOfType(items, *own);
  if (!index) index = IndexOfType(items, settings.chart_cell_item);
  if (!index) index = IndexOfType(items, u"Count");
  // With no match the first item is charted; with no items at all, the bounds check below leaves
  // type empty and decimals at -1.
  chosen.chart = index.value_or(0);
  if (static_cast<size_t>(chosen.chart) < items.size()) {
    chosen.type = items[static_cast<size_t>(chosen.chart)].type;
    chosen.decimals = items[static_cast<size_t>(chosen.chart)].decimals;
  }
  // The base item is looked up only when some base text is asked for, "Count" taking precedence
  // over "UnweightedCounts".
  if (settings.display_series_base || settings.display_last_category_base) {
    chosen.base = IndexOfType(items, u"Count");
    if (!chosen.base) chosen.base = IndexOfType(items, u"UnweightedCounts");
  }
  if (settings.chart_col_prop_results) chosen.col_prop = IndexOfType(items, u"ColPropResults");
  return chosen;
}

}  // namespace tabulyx::excel
