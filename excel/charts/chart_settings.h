// The chart settings of one table: each the table's own property when it
// has one, else the export's.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "excel/excel_settings.h"
#include "platform/xml/dom.h"

namespace tabulyx::excel {

enum class ChartStructure { kNoChart, kPerElement, kPerVariable, kPerTable };

// Excel's number for a chart type text (without regard to case): 0 for
// "No chart", 22 (user-defined) for a text the table does not know, which
// then names a custom chart type.
int ChartTypeNumber(std::u16string_view text);
inline constexpr int kUserDefinedChartType = 22;
// Pies show one series only.
bool IsPieChartType(int excel_type);

// "no chart", "false", "0" and "" give kNoChart; "per element", "per
// variable", "per table" theirs (without regard to case); any other text
// `unknown`.
ChartStructure ChartStructureOf(std::u16string_view text, ChartStructure unknown);

// The text of the table's "Properties/property[name='<name>']/value";
// nullopt when the table has no such property.
std::optional<std::u16string> TableProperty(xml::Node table, std::string_view name);

struct ChartSettings {
  int chart_type = 0;               // Excel's number; 22: `chart_type_text` names a custom type
  std::u16string chart_type_text;
  std::optional<std::filesystem::path> template_path;  // templates on for the table
  ChartStructure category = ChartStructure::kNoChart;
  ChartStructure special = ChartStructure::kNoChart;

  bool user_defined() const { return chart_type == kUserDefinedChartType; }
};

// The table's settings; nullopt when the table gets no charts (chart type
// "No chart", or both structures "no chart"). A pie type charts every
// structure per element. A table choosing its own chart type does not take
// the export's template.
std::optional<ChartSettings> ReadChartSettings(xml::Node table, const ExcelSettings& settings);

}  // namespace tabulyx::excel
