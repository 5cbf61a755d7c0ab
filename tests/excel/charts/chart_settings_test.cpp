// The chart settings of a table: the type table, structure texts, the
// template a table takes and pies drawn per element.
#include <gtest/gtest.h>

#include "excel/charts/chart_settings.h"
#include "platform/com/bstr.h"
#include "tests/excel/excel_render_fixture.h"

namespace tabulyx::testing {
namespace {

using excel::ChartStructure;

// The texts are matched without regard to case. Both an unknown text and the empty text map to 22.
TEST(ExcelChartSettings, ChartTypeTextsMapToExcelNumbersWithoutRegardToCase) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"clustered bar", 57}, {u"3D Column", -4100}, {u"100% STACKED LINE WITH MARKERS", 67},
      {u"3d separated pie", 70}, {u"No Chart", 0}, {u"My Saved Type", 22}, {u"", 22}};
  for (const auto& [text, number] : cases) EXPECT_EQ(excel::ChartTypeNumber(text), number) << com::Narrow(text);
  // -4102 counts as a pie type, while 51 does not.
  EXPECT_TRUE(excel::IsPieChartType(-4102));
  EXPECT_FALSE(excel::IsPieChartType(51));
}

// The empty text, "FALSE" and "0" each mean no chart. Only "sideways", matching no known text,
// takes the fallback passed to ChartStructureOf.
TEST(ExcelChartSettings, StructureTextsAndTheirFallback) {
  const std::pair<const char16_t*, ChartStructure> cases[] = {
      {u"No chart", ChartStructure::kNoChart},   {u"FALSE", ChartStructure::kNoChart},
      {u"0", ChartStructure::kNoChart},          {u"", ChartStructure::kNoChart},
      {u"per TABLE", ChartStructure::kPerTable}, {u"Per Element", ChartStructure::kPerElement},
      {u"sideways", ChartStructure::kPerVariable}};
  for (const auto& [text, structure] : cases)
    EXPECT_EQ(excel::ChartStructureOf(text, ChartStructure::kPerVariable), structure) << com::Narrow(text);
}

// A template_path of nullopt means the case expects no template at all.
struct SettingsCase {
  const char* name;
  std::string table_properties;
  std::optional<std::string> template_path;
  ChartStructure category, special;
};

// The table's own properties are wrapped in <Table><Properties> and read over the export settings
// built from `changes`. A nullopt result means the table gets no charts.
std::optional<excel::ChartSettings> Read(const std::string& table_properties,
                                         const std::vector<std::pair<std::string, std::string>>& changes) {
  xml::Document doc;
  EXPECT_TRUE(doc.LoadUtf8("<Table><Properties>" + table_properties + "</Properties></Table>"));
  const excel::ExcelSettings settings = excel::ReadExcelSettings(ExcelProperties(changes));
  return excel::ReadChartSettings(doc.DocumentElement(), settings);
}

std::string Property(const std::string& name, const std::string& value) {
  return "<property><name>" + name + "</name><value>" + value + "</value></property>";
}

// A table takes the export's template, joined as "/tpl" + "look.crtx", only while its chart type
// matches the export's type, compared without case. A type of its own needs a template of its own.
// An empty own template cancels the export's template. A pie type forces both structures to per
// element, and unknown structure texts fall back to per variable and per element.
TEST(ExcelChartSettings, TheTableTakesTheExportTemplateOnlyWithTheExportChartType) {
  const std::vector<std::pair<std::string, std::string>> export_settings = {
      {"ChartType", "Clustered Column"}, {"ChartTemplate", "look.crtx"}, {"ChartTemplateLocation", "/tpl"},
      {"ChartCategoryElements", "Per Variable"}, {"ChartSpecialElements", "No chart"}};
  const SettingsCase cases[] = {
      {"export's type", "", "/tpl/look.crtx", ChartStructure::kPerVariable, ChartStructure::kNoChart},
      {"same type in other case", Property("ChartType", "clustered column"), "/tpl/look.crtx",
       ChartStructure::kPerVariable, ChartStructure::kNoChart},
      {"own type", Property("ChartType", "Line"), std::nullopt, ChartStructure::kPerVariable,
       ChartStructure::kNoChart},
      {"own type and template", Property("ChartType", "Line") + Property("ChartTemplate", "mine.crtx") +
       Property("ChartTemplateLocation", "/own"), "/own/mine.crtx", ChartStructure::kPerVariable,
       ChartStructure::kNoChart},
      {"empty own template", Property("ChartTemplate", ""), std::nullopt, ChartStructure::kPerVariable,
       ChartStructure::kNoChart},
      {"pie: per element", Property("ChartType", "Pie") + Property("ChartSpecialElements", "Per Table"),
       std::nullopt, ChartStructure::kPerElement, ChartStructure::kPerElement},
      {"unknown structures", Property("ChartCategoryElements", "x") + Property("ChartSpecialElements", "y"),
       "/tpl/look.crtx", ChartStructure::kPerVariable, ChartStructure::kPerElement},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<excel::ChartSettings> chart = Read(c.table_properties, export_settings);
    ASSERT_TRUE(chart.has_value());
    // The path is turned into a string so that it compares with the expected text, and an absent
    // path stays nullopt.
    EXPECT_EQ(chart->template_path ? std::optional(chart->template_path->string()) : std::nullopt, c.template_path);
    EXPECT_EQ(chart->category, c.category);
    EXPECT_EQ(chart->special, c.special);
  }
}

// Either a "No chart" type, or a category structure of "false" together with an empty special
// structure, gives no settings at all.
TEST(ExcelChartSettings, NoChartTypeOrNoStructureMeansNoCharts) {
  EXPECT_FALSE(Read(Property("ChartType", "No chart"), {}).has_value());
  EXPECT_FALSE(Read("", {{"ChartCategoryElements", "false"}, {"ChartSpecialElements", ""}}).has_value());
  // A type name unknown to the table is kept verbatim and marked as user-defined rather than
  // rejected.
  const auto custom = Read(Property("ChartType", "Company Bars"), {});
  ASSERT_TRUE(custom.has_value());
  EXPECT_TRUE(custom->user_defined());
  EXPECT_EQ(custom->chart_type_text, u"Company Bars");
}

}  // namespace
}  // namespace tabulyx::testing
