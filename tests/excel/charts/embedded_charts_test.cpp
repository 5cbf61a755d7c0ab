// Charts embedded one by one, each with a data sheet of its own: plain
// labels and the report's values read as numbers, indexes over the data
// positions, no limit on their number, and a host that cannot make an
// object stopping them.
#include "excel/charts/embedded_charts.h"

#include <gtest/gtest.h>

#include "excel/charts/chart_block_walk.h"
#include "platform/com/bstr.h"
#include "platform/office/drawingml/embedded_chart.h"
#include "tests/excel/charts/chart_fixture.h"
#include "tests/support/document_words.h"

namespace tabulyx::testing {
namespace {

using office::spreadsheet::CellKind;
using office::spreadsheet::Worksheet;

// The document, exporter and settings live here because the EmbeddedChartTable built in Embed
// points at them. They must outlive the render, and this struct is heap-held so those addresses do
// not move.
struct Embedded {
  xml::Document doc;
  FakeExportCallbacks exporter;
  excel::ExcelSettings settings;
  // Each object is held by unique_ptr, so the chart and datasheet pointers handed to the renderer
  // stay valid as the vector grows.
  std::vector<std::unique_ptr<office::drawingml::EmbeddedChart>> objects;
  // Counts every request for an object, including the one that fails.
  int asked = 0;
  excel::EmbeddedChartsResult result;

  const Worksheet& data(size_t i) { return objects.at(i)->datasheet(); }
  const office::drawingml::Chart& chart(size_t i) { return objects.at(i)->chart; }
};

struct EmbedOptions {
  std::int32_t lcid = 1033;
  // By default this is far above the 201 charts the largest test asks for.
  int objects_possible = 1 << 30;  // the host fails to make more
  bool title_table_chart = true;
};

std::unique_ptr<Embedded> Embed(const TestTable& table, const std::vector<std::pair<std::string, std::string>>& changes = {},
                                EmbedOptions options = {}) {
  auto out = std::make_unique<Embedded>();
  EXPECT_TRUE(out->doc.Load(com::Widen(TablesXml(table))));
  out->settings = excel::ReadExcelSettings(ExcelProperties(changes));
  out->exporter.SetExportLcid(options.lcid);
  excel::EmbeddedChartTable t;
  t.table = out->doc.SelectSingleNode("/Document/Tables/Table");
  t.settings = &out->settings;
  t.exporter = &out->exporter;
  t.title_table_chart = options.title_table_chart;
  t.words = excel::LoadDocumentWords(SourceDocumentWords("sheetwright"), 1033);
  Embedded* e = out.get();
  // The callback counts a request before checking the limit. With objects_possible = 1, the second
  // request fails and leaves asked at 2.
  out->result = excel::RenderEmbeddedCharts(t, [e, options](excel::EmbeddedChartTarget* target) {
    if (++e->asked > options.objects_possible) return office::Status::Failure(com::E_FAIL, "no more objects");
    auto& object = e->objects.emplace_back(std::make_unique<office::drawingml::EmbeddedChart>());
    *target = {&object->chart, &object->datasheet()};
    return office::Status();
  });
  return out;
}

// Non-text cells return "<not text>", so a failing comparison shows the kind mismatch.
std::string Text(const Worksheet& sheet, int row, int column) {
  const auto value = sheet.ValueAt(row, column);
  return value.kind == office::spreadsheet::CellValue::Kind::Text ? value.text : "<not text>";
}

// A non-number cell is reported with its row and column, and its number is still returned.
double Number(const Worksheet& sheet, int row, int column) {
  const auto value = sheet.ValueAt(row, column);
  EXPECT_EQ(value.kind, office::spreadsheet::CellValue::Kind::Number) << row << "," << column;
  return value.number;
}

// The data sheet keeps the top labels in row 1 from column 2 and the side labels in column 1 from
// row 2, with corner cell (1, 1) left empty.
TEST(EmbeddedCharts, EachChartHasADataSheetOfPlainLabelsAndNumbers) {
  auto e = Embed({.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPercent"},
                  .values = {{{0, 0, 1}, "45%"}, {{1, 1, 1}, "*"}}},
                 {{"ChartCellItem", "ColPercent"}});
  ASSERT_EQ(e->result.charts, 1);
  EXPECT_FALSE(e->result.error);
  const Worksheet& data = e->data(0);
  EXPECT_EQ(data.KindAt(1, 1), CellKind::Empty);
  EXPECT_EQ(Text(data, 1, 2), "Label M1");
  EXPECT_EQ(Text(data, 1, 3), "Label M2");
  EXPECT_EQ(Text(data, 2, 1), "Label E1");
  EXPECT_EQ(Text(data, 3, 1), "Label E2");
  EXPECT_DOUBLE_EQ(Number(data, 2, 2), 0.45);
  // The number is 100 * 1 + 10 * 2 + 1.
  EXPECT_DOUBLE_EQ(Number(data, 2, 3), 121);  // c4: M2's second cell item
  EXPECT_EQ(data.KindAt(3, 3), CellKind::Empty) << "a star is no chart value";
  // Values keep a percentage format, while labels are formatted as text with "@".
  EXPECT_EQ(data.FormatAt(2, 2).number_format, "0%");
  EXPECT_EQ(data.FormatAt(1, 2).number_format, "@");
  EXPECT_EQ(data.FormatAt(3, 1).number_format, "@");
  // Values are stored directly, with no formula linking them back to a report sheet.
  EXPECT_EQ(data.FormulaAt(2, 2), "");

  const office::drawingml::Chart& chart = e->chart(0);
  ASSERT_EQ(chart.series().size(), 2u);
  EXPECT_EQ(chart.series()[0].name.text, "Label E1");
  // Series 0 takes row 2, columns B to C, of the data sheet.
  EXPECT_EQ(chart.series()[0].values.reference, "'Sheet1'!$B$2:$C$2");
  EXPECT_EQ(chart.title().text, "Var A");
  EXPECT_EQ(chart.value_axis().title.text, "ColPercent");
}

// Cell texts are parsed with the export locale set on the fake exporter (LCID 1031 reads "1.234,5"
// as 1234.5). With percent signs hidden, "45%" becomes 45 with format "0" rather than 0.45 with
// "0%".
TEST(EmbeddedCharts, ValuesAreReadInTheExportLocaleAndAsTheTableShowsPercentages) {
  struct Case {
    const char* name;
    std::int32_t lcid;
    std::string properties;
    std::string value;
    double expected;
    const char* format;
  } cases[] = {
      {"German number", 1031, "", "1.234,5", 1234.5, "0%"},
      {"German percentage", 1031, "", "12%", 0.12, "0%"},
      {"percent signs hidden", 1033, "<property><name>ShowPercentSigns</name><value>0</value></property>", "45%", 45,
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Embed({.side = {kSideA}, .top = {kTopG}, .items = {"ColPercent"}, .values = {{{0, 0, 0}, c.value}},
                    .properties = c.properties},
                   {}, {.lcid = c.lcid});
    ASSERT_EQ(e->result.charts, 1);
    EXPECT_DOUBLE_EQ(Number(e->data(0), 2, 2), c.expected);
    EXPECT_EQ(e->data(0).FormatAt(2, 2).number_format, c.format);
  }
}

TEST(EmbeddedCharts, AHiddenElementWithValuesKeepsItsPositionInTheRows) {
  // E2 is hidden: no series, but its row of values lies between E1's and E3's.
  auto e = Embed({.side = {{"A", {"E1", "!E2", "E3"}}}, .top = {kTopG}});
  ASSERT_EQ(e->result.charts, 1);
  const Worksheet& data = e->data(0);
  EXPECT_EQ(Text(data, 2, 1), "Label E1");
  EXPECT_EQ(Text(data, 3, 1), "Label E3");
  // Row 3 holds E3's label but the value of side leaf 2, DefaultValue(2, 0, 0) = 310. The hidden
  // E2 still counts as a leaf.
  EXPECT_DOUBLE_EQ(Number(data, 3, 2), DefaultValue(2, 0, 0));
  // Only two side elements are shown, so row 4 stays empty.
  EXPECT_EQ(data.KindAt(4, 1), CellKind::Empty);
}

// Block A has elements A1 and A2, each with B1 and B2 under it. Counted by layout position, block
// C starts after A's two elements, at 2. Counted by data position, it starts after all four A×B
// leaves, hidden A2's two included, at 4.
TEST(EmbeddedCharts, BlocksCountingDataPositionsStepOverHiddenElementsWithTheirValues) {
  // Side A (A1, hidden A2) with B (B1, B2) under each, then C (C1, C2).
  xml::Document doc;
  ASSERT_TRUE(doc.LoadUtf8(
      "<Axis Name='Side'><AxisHeadings><Heading Name='A'/><Heading Name='C'/></AxisHeadings><SubAxes>"
      "<Axis Name='A' Label='Var A'><AxisHeadings><Heading Name='B'/><Heading Name='B'/></AxisHeadings>"
      "<Elements><Element Name='A1' Label='L1'/><Element Name='A2' Label='L2' ShownOnTable='false'/></Elements>"
      "<ElementHeadings><Heading Name='A1'/><Heading Name='A2'/></ElementHeadings><SubAxes><Axis Name='B' Label='Var B'>"
      "<Elements><Element Name='B1'/><Element Name='B2'/></Elements><ElementHeadings><Heading Name='B1'/>"
      "<Heading Name='B2'/><Heading Name='B1'/><Heading Name='B2'/></ElementHeadings></Axis></SubAxes></Axis>"
      "<Axis Name='C' Label='Var C'><Elements><Element Name='C1'/><Element Name='C2'/></Elements>"
      "<ElementHeadings><Heading Name='C1'/><Heading Name='C2'/></ElementHeadings></Axis></SubAxes></Axis>"));
  const excel::ExcelSettings settings = excel::ReadExcelSettings(ExcelProperties());
  for (auto [counting, c_start] : {std::pair{excel::BlockIndex::kLayoutPosition, 2},
                                   std::pair{excel::BlockIndex::kDataPosition, 4}}) {
    tables_xml::AxisCatalog catalog(u"CRenderTable.GetElementFromHeading", tables_xml::kMacroWording);
    const auto blocks = excel::GetChartAxisBlocks(doc.DocumentElement(), catalog, settings, counting);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].ElementIndex(1), 1);
    EXPECT_EQ(blocks[1].ElementIndex(0), c_start);
  }
}

// Per element gives one chart for each of the 201 side elements. The last one holds
// DefaultValue(200, 0, 0) = 20100 + 10 = 20110.
TEST(EmbeddedCharts, ThereIsNoLimitOnTheNumberOfCharts) {
  TestVariable side{"A", {}};
  for (int i = 0; i < 201; ++i) side.elements.push_back("E" + std::to_string(i));
  auto e = Embed({.side = {side}, .top = {kTopG}}, {{"ChartCategoryElements", "Per Element"}});
  EXPECT_EQ(e->result.charts, 201);
  ASSERT_EQ(e->objects.size(), 201u);
  EXPECT_DOUBLE_EQ(Number(e->data(200), 2, 2), DefaultValue(200, 0, 0));
  EXPECT_EQ(Text(e->data(200), 2, 1), "Label E200");
}

// The first chart is made, and the second request fails. The third element is never asked for, and
// the failure's status is kept in the result.
TEST(EmbeddedCharts, AHostThatCannotMakeAnObjectStopsTheCharts) {
  auto e = Embed({.side = {{"A", {"E1", "E2", "E3"}}}, .top = {kTopG}}, {{"ChartCategoryElements", "Per Element"}},
                 {.objects_possible = 1});
  EXPECT_EQ(e->result.charts, 1);
  ASSERT_TRUE(e->result.insertion_failure);
  EXPECT_EQ(e->result.insertion_failure->message(), "no more objects");
  EXPECT_EQ(e->asked, 2) << "nothing is asked for after the failure";
}

TEST(EmbeddedCharts, ATableChartIsTitledOnlyWhenTheHostWantsIt) {
  for (bool titled : {true, false}) {
    auto e = Embed({.side = {kSideA}, .top = {kTopG}}, {{"ChartCategoryElements", "Per Table"}},
                   {.title_table_chart = titled});
    ASSERT_EQ(e->result.charts, 1);
    // The title's visibility follows title_table_chart, and its text is checked only when the
    // title is shown.
    EXPECT_EQ(e->chart(0).title().shown, titled);
    if (titled) {
      EXPECT_EQ(e->chart(0).title().text, "Table description");
    }
  }
}

// The cases are a table without cell items, a "No chart" type, and both structures set to no
// chart. None of them makes a chart or calls the callback.
TEST(EmbeddedCharts, TablesWithoutCellItemsOrChartsAskForNoObject) {
  for (const auto& [table, changes] :
       std::vector<std::pair<TestTable, std::vector<std::pair<std::string, std::string>>>>{
           {{.side = {kSideA}, .top = {kTopG}, .items = {}}, {}},
           {{.side = {kSideA}, .top = {kTopG}}, {{"ChartType", "No chart"}}},
           {{.side = {kSideA}, .top = {kTopG}}, {{"ChartCategoryElements", "No chart"}, {"ChartSpecialElements", "0"}}},
       }) {
    auto e = Embed(table, changes);
    EXPECT_EQ(e->result.charts, 0);
    EXPECT_EQ(e->asked, 0);
  }
}

}  // namespace
}  // namespace tabulyx::testing
