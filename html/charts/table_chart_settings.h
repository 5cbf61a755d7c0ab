// The chart settings of one table: the exporter's, overridden by the
// table's own properties.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/table.h"
#include "html/render_settings.h"

namespace tabulyx::html {

// Chart type numbers beyond the chart component's own.
inline constexpr std::int32_t kNoChartType = -1;
inline constexpr std::int32_t kVariablePreview = -2;

struct TableChartSettings {
  std::int32_t type = 0;
  std::int32_t category_structure = kNoChart;
  std::int32_t special_structure = kNoChart;
  // The table's "ChartCellItem" property text, when it has a text one.
  std::optional<std::u16string_view> cell_item_name;
};

// Each setting comes from the table's property of the same name when that
// holds text ("ChartType", "ChartCategoryElements", "ChartSpecialElements",
// "ChartCellItem"), else from `settings`; a property of another type gives
// chart type 0 or structure "No chart". Pies draw per element whatever
// structure is asked for; "Variable Preview" draws per variable and no
// special charts.
TableChartSettings ResolveTableChartSettings(const document::Table& table, const RenderSettings& settings);

// The index of the cell item charts of `table` show (single-valued elements
// aside): the table's own choice when it names one of its cell items, else
// the exporter's when the table has it, else "Count", else the first.
size_t ChartCellItemIndex(const document::Table& table, const TableChartSettings& chart,
                          const RenderSettings& settings);

// The cell item giving bases: the first when `single_valued`, else the first
// "Count", else the first "UnweightedCounts"; none otherwise.
std::optional<size_t> BaseCellItemIndex(const document::Table& table, bool single_valued);

}  // namespace tabulyx::html
