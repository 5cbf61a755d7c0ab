// A table's own chart properties over the exporter's settings, and the
// cell item a chart shows.
#include "html/charts/table_chart_settings.h"

#include <gtest/gtest.h>

#include "document/loader.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Wraps the item and property fragments in a populated one-table document with a single value row,
// so resolution sees a real table. A failed load is reported, but the null document is still
// returned.
std::unique_ptr<document::Document> Load(const std::string& items, const std::string& properties) {
  const std::string xml = "<Document><Tables><Table Name=\"T\" IsPopulated=\"true\"><CellItems>" + items +
                          "</CellItems><CellValues><Layer><row c1=\"1\"/></Layer></CellValues><Properties>" + properties + "</Properties></Table></Tables></Document>";
  auto loaded = document::LoadDocument(com::Widen(xml));
  EXPECT_TRUE(loaded.document);
  return std::move(loaded.document);
}

// Type is the variant type code as text; the cases below read ChartType with type 3 as not text.
std::string Property(const std::string& name, const std::string& type, const std::string& value) {
  return "<Property><Name>" + name + "</Name><Type>" + type + "</Type><Value>" + value + "</Value></Property>";
}

// The exporter defaults are chart type 1, categories per table and special elements per variable.
// An empty property list keeps all three.
TEST(TableChartSettingsTest, TextPropertiesOverrideOtherTypesResetAndPiesDrawPerElement) {
  RenderSettings settings;
  settings.chart_type = 1;
  settings.category_structure = kPerTable;
  settings.special_structure = kPerVariable;
  struct Case {
    std::string properties;
    std::int32_t type, category, special;
  } cases[] = {
      {"", 1, kPerTable, kPerVariable},
      {Property("ChartType", "8", "stacked bar"), 4, kPerTable, kPerVariable},
      {Property("charttype", "8", "Pie"), 18, kPerElement, kPerElement},
      {Property("ChartType", "8", "3D Separated Pie") + Property("ChartSpecialElements", "8", "No chart"), 59,
       kPerElement, kNoChart},
      {Property("ChartType", "3", "4"), 0, kPerTable, kPerVariable},  // not text: type 0
      {Property("ChartCategoryElements", "11", "true"), 1, kNoChart, kPerVariable},
      {Property("ChartCategoryElements", "8", "sideways") + Property("ChartSpecialElements", "8", "?"), 1,
       kPerVariable, kPerElement},
      {Property("ChartType", "8", "Variable Preview"), -2, kPerVariable, kNoChart},
      {Property("ChartType", "8", "No Chart"), -1, kPerTable, kPerVariable},
  };
  // Property names match without regard to case ("charttype"), and so do values ("Pie"). A pie
  // type forces both structures to per element. "Variable Preview" gives -2, categories per
  // variable and no special chart. "No Chart" gives -1 and leaves the structures alone.
  // Unrecognised structure texts give per variable for categories and per element for special
  // elements, not the exporter's value.
  for (const Case& c : cases) {
    auto doc = Load("", c.properties);
    const TableChartSettings chart = ResolveTableChartSettings(doc->tables[0], settings);
    EXPECT_EQ(chart.type, c.type) << c.properties;
    EXPECT_EQ(chart.category_structure, c.category) << c.properties;
    EXPECT_EQ(chart.special_structure, c.special) << c.properties;
  }
}

// The table's ChartCellItem wins when it names one of the table's items, matched without regard to
// case. Otherwise the exporter's item is used if the table has it, then Count, then index 0.
// "Nonsense" with exporter item 2 still lands on RowPercent at index 2.
TEST(TableChartSettingsTest, TheChartCellItemIsTheTablesThenTheExportersThenCountThenTheFirst) {
  const std::string items = R"(<CellItem Type="Mean"/><CellItem Type="Count"/><CellItem Type="RowPercent"/>)";
  struct Case {
    std::string items, properties;
    std::int32_t exporter_item;
    size_t expected;
  } cases[] = {
      {items, Property("ChartCellItem", "8", "rowpercent"), 1, 2},
      {items, Property("ChartCellItem", "8", "ColPercent"), 4, 0},   // not in the table: the exporter's Mean
      {items, Property("ChartCellItem", "8", "Nonsense"), 2, 2},
      {items, "", 1, 1},                                             // ColPercent absent: Count
      {R"(<CellItem Type="Mean"/><CellItem Type="Sum"/>)", "", 1, 0},  // no Count: the first
  };
  for (const Case& c : cases) {
    auto doc = Load(c.items, c.properties);
    RenderSettings settings;
    settings.chart_cell_item = c.exporter_item;
    const TableChartSettings chart = ResolveTableChartSettings(doc->tables[0], settings);
    // ChartCellItemIndex returns a position in the table's item list, not an item type.
    EXPECT_EQ(ChartCellItemIndex(doc->tables[0], chart, settings), c.expected) << c.properties;
  }
}

// With false, Count is preferred over UnweightedCounts wherever it stands in the list. With true,
// this table gives index 0. A table with neither counts item gives an empty result, which callers
// must check.
TEST(TableChartSettingsTest, BasesComeFromCountsThenUnweightedCounts) {
  auto counts = Load(R"(<CellItem Type="ColPercent"/><CellItem Type="UnweightedCounts"/><CellItem Type="Count"/>)", "");
  EXPECT_EQ(BaseCellItemIndex(counts->tables[0], false), 2u);
  EXPECT_EQ(BaseCellItemIndex(counts->tables[0], true), 0u);
  auto unweighted = Load(R"(<CellItem Type="ColPercent"/><CellItem Type="UnweightedCounts"/>)", "");
  EXPECT_EQ(BaseCellItemIndex(unweighted->tables[0], false), 1u);
  auto none = Load(R"(<CellItem Type="ColPercent"/>)", "");
  EXPECT_FALSE(BaseCellItemIndex(none->tables[0], false));
}

}  // namespace
}  // namespace tabulyx::html
