// The chart type table, the structure texts and the template choice.
#include "excel/charts/chart_settings.h"

#include <array>

#include "platform/com/bstr.h"
#include "platform/office/drawingml/chart_type.h"

namespace tabulyx::excel {
namespace {

namespace xl = office::drawingml::xl;

// Pairs a table's chart type text with Excel's number for it. "No chart" maps to 0, which
// ReadChartSettings takes as no charts.
struct NamedType {
  std::u16string_view text;
  int excel_type;
};

constexpr std::array<NamedType, 18> kChartTypes = {{
    {u"Clustered Bar", xl::kBarClustered},
    {u"Stacked Bar", xl::kBarStacked},
    {u"3D Clustered Bar", xl::k3DBarClustered},
    {u"3D Stacked Bar", xl::k3DBarStacked},
    {u"Clustered Column", xl::kColumnClustered},
    {u"Stacked Column", xl::kColumnStacked},
    {u"3D Clustered Column", xl::k3DColumnClustered},
    {u"3D Stacked Column", xl::k3DColumnStacked},
    {u"3D Column", xl::k3DColumn},
    {u"Line", xl::kLine},
    {u"Stacked Line", xl::kLineStacked},
    {u"Line with Markers", xl::kLineMarkers},
    {u"100% Stacked Line with Markers", xl::kLineMarkersStacked100},
    {u"Pie", xl::kPie},
    {u"3D Pie", xl::k3DPie},
    {u"Separated Pie", xl::kPieExploded},
    {u"3D Separated Pie", xl::k3DPieExploded},
    {u"No chart", 0},
}};

// Only ASCII letters compare without regard to case.
bool Same(std::u16string_view a, std::u16string_view b) { return com::EqualsIgnoreAsciiCase(a, b); }

}  // namespace

// The list is scanned in order. An unknown text such as "My Bars" gives 22, a user-defined type
// named by that text.
int ChartTypeNumber(std::u16string_view text) {
  for (const NamedType& type : kChartTypes) {
    if (Same(text, type.text)) return type.excel_type;
  }
  return kUserDefinedChartType;
}

bool IsPieChartType(int excel_type) {
  return excel_type == xl::kPie || excel_type == xl::k3DPie || excel_type == xl::kPieExploded ||
         excel_type == xl::k3DPieExploded;
}

ChartStructure ChartStructureOf(std::u16string_view text, ChartStructure unknown) {
  // Empty text is "no chart" even when the caller's `unknown` is something else.
  if (text.empty() || Same(text, u"no chart") || Same(text, u"false") || Same(text, u"0"))
    return ChartStructure::kNoChart;
  if (Same(text, u"per element")) return ChartStructure::kPerElement;
  if (Same(text, u"per variable")) return ChartStructure::kPerVariable;
  if (Same(text, u"per table")) return ChartStructure::kPerTable;
  return unknown;
}

std::optional<std::u16string> TableProperty(xml::Node table, std::string_view name) {
  const xml::Node value = table.SelectSingleNode("Properties/property[name='" + std::string(name) + "']/value");
  // A property whose value is empty still gives an empty string, not nullopt, so it overrides the
  // export's setting.
  if (!value) return std::nullopt;
  return value.Text();
}

std::optional<ChartSettings> ReadChartSettings(xml::Node table, const ExcelSettings& settings) {
  const auto own_or_export = [&](std::string_view name, const std::u16string& export_value) {
    // The table's property wins even when it is empty.
    return TableProperty(table, name).value_or(export_value);
  };
  ChartSettings chart;
  chart.chart_type_text = own_or_export("ChartType", settings.chart_type);
  chart.chart_type = ChartTypeNumber(chart.chart_type_text);
  if (chart.chart_type == 0) return std::nullopt;

  std::optional<std::u16string> name = TableProperty(table, "ChartTemplate");
  // The export's template is taken only when the table's type text matches the export's, ignoring
  // case. A table naming its own template keeps it whatever its type.
  if (!name && Same(chart.chart_type_text, settings.chart_type)) name = settings.chart_template;
  // An empty template name leaves template_path unset, so templates are off for the table.
  if (name && !name->empty()) {
    // The folder and the name as the settings give them, joined by this
    // system's separator.
    const std::u16string folder = own_or_export("ChartTemplateLocation", settings.chart_template_location);
    std::filesystem::path path(com::Narrow(folder));
    path /= com::Narrow(*name);
    chart.template_path = std::move(path);
  }

  // Unknown texts fall back to per variable for category elements and per element for special
  // elements.
  chart.category = ChartStructureOf(own_or_export("ChartCategoryElements", settings.chart_category_elements),
                                     ChartStructure::kPerVariable);
  chart.special = ChartStructureOf(own_or_export("ChartSpecialElements", settings.chart_special_elements),
                                   ChartStructure::kPerElement);
  // Checked before the pie rule, which never turns "no chart" into charts.
  if (chart.category == ChartStructure::kNoChart && chart.special == ChartStructure::kNoChart) return std::nullopt;
  // For example, a "3D Pie" table with "per table" categories gets one chart per element.
  if (IsPieChartType(chart.chart_type)) {
    for (ChartStructure* structure : {&chart.category, &chart.special}) {
      if (*structure != ChartStructure::kNoChart) *structure = ChartStructure::kPerElement;
    }
  }
  return chart;
}

}  // namespace tabulyx::excel
