// Which charts a table gets and what each holds, per element, per variable
// and per table, read from the chart component's journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/html/charts/chart_report_fixture.h"

namespace tabulyx::testing {
namespace {

using html::kPerElement;
using html::kPerTable;
using html::kPerVariable;
using ::testing::ElementsAre;

// Values are r*100 + t*10 + j: side position, top position, cell item.
VariableDef A() { return {"A", {{"abase", "Base"}, {"a1"}, {"a2"}, {"a3"}}}; }
// With side A, position 0 is the base abase and a1 to a3 are positions 1 to 3; G's g1 and g2 are
// top positions 0 and 1.
VariableDef G() { return {"G", {{"g1"}, {"g2"}}}; }

// Special charts are off unless a test turns them on, so the counts below cover category charts
// only.
class ChartStructuresTest : public ::testing::Test {
 protected:
  ChartStructuresTest() {
    render_.settings().special_structure = html::kNoChart;
  }
  // Renders one table and reports a failure with its message id and first insert. It then returns
  // the charts from the journal.
  std::vector<DrawnChart> Draw(const TableDef& table) {
    const auto failure = render_.Render(TablesXml({table}));
    EXPECT_FALSE(failure) << failure->message_id << " " << (failure->inserts.empty() ? "" : com::Narrow(failure->inserts[0]));
    return render_.Charts();
  }
  static std::vector<std::string> Names(const DrawnChart& c) {
    std::vector<std::string> names;
    for (const auto& s : c.series) names.push_back(s.name);
    return names;
  }

  ChartRender render_;
};

// 101 and 111 are side position 1 (a1) at top positions 0 and 1 with item 1, ColPercent. The base
// abase yields no series.
TEST_F(ChartStructuresTest, PerVariableDrawsOneChartOfAllSeriesOverTheCategories) {
  render_.settings().category_structure = kPerVariable;
  const auto charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  const DrawnChart& c = charts[0];
  EXPECT_EQ(c.file, "T1_1.gif");
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.title, "A label");
  EXPECT_EQ(c.category_axis_title, "G label");
  EXPECT_EQ(c.value_axis_title, "ColPercent");
  EXPECT_EQ(c.number_format, "0.0\"%\"");
  EXPECT_TRUE(c.legend_shown);
  EXPECT_EQ(c.legend_position, 4);
  EXPECT_EQ(c.width, 600);
  EXPECT_EQ(c.height, 300);
  EXPECT_THAT(Names(c), ElementsAre("a1 label", "a2 label", "a3 label"));  // the base is no series
  EXPECT_THAT(c.series[0].categories, ElementsAre("g1 label", "g2 label"));
  EXPECT_THAT(c.series[0].values, ElementsAre(101, 111));  // side position 1, ColPercent
  EXPECT_THAT(c.series[2].values, ElementsAre(301, 311));
  EXPECT_NE(render_.page().find(u"<img class=\"TableImage\" src=\"report_files/T1_1.gif\""), std::u16string::npos);
}

// Chart 2 belongs to a2, side position 2, hence 201 and 211.
TEST_F(ChartStructuresTest, PerElementDrawsOneChartPerSeriesElement) {
  render_.settings().category_structure = kPerElement;
  const auto charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 3u);
  for (size_t i = 0; i < charts.size(); ++i) {
    EXPECT_EQ(charts[i].file, "T1_" + std::to_string(i + 1) + ".gif");
    ASSERT_EQ(charts[i].series.size(), 1u);
    EXPECT_EQ(charts[i].series[0].name, "a" + std::to_string(i + 1) + " label");
    EXPECT_EQ(charts[i].title, "A label");
    EXPECT_EQ(charts[i].category_axis_title, "G label");
  }
  EXPECT_THAT(charts[1].series[0].values, ElementsAre(201, 211));
}

// A fills side positions 0 to 3, so b1 is position 4: series[3] holds 401 and 411.
TEST_F(ChartStructuresTest, PerTableDrawsEverySeriesOfEveryVariable) {
  render_.settings().category_structure = kPerTable;
  VariableDef b{"B", {{"b1"}, {"b2"}}};
  const auto charts = Draw({.description = "&lt;b&gt;All&lt;/b&gt; of it", .side = {A(), b}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].title, "All of it");  // the plain text of the mark-up
  EXPECT_EQ(charts[0].category_axis_title, "G label");
  EXPECT_THAT(Names(charts[0]), ElementsAre("a1 label", "a2 label", "a3 label", "b1 label", "b2 label"));
  EXPECT_THAT(charts[0].series[3].values, ElementsAre(401, 411));
}

// Series now come from G and categories from A. series[1] is g2, top position 1, giving 111, 211
// and 311 for a1 to a3.
TEST_F(ChartStructuresTest, ColumnsAsSeriesSwapTheAxes) {
  render_.settings().category_structure = kPerVariable;
  render_.settings().rows_as_series = false;
  const auto charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].title, "G label");
  EXPECT_EQ(charts[0].category_axis_title, "A label");
  EXPECT_THAT(Names(charts[0]), ElementsAre("g1 label", "g2 label"));
  EXPECT_THAT(charts[0].series[1].categories, ElementsAre("a1 label", "a2 label", "a3 label"));
  EXPECT_THAT(charts[0].series[1].values, ElementsAre(111, 211, 311));
}

// Top positions run g1/h1 = 0, g1/h2 = 1, g2/h1 = 2 and g2/h2 = 3, and there is one chart per G
// element.
TEST_F(ChartStructuresTest, NestedVariablesChartOncePerElementTheyAreNestedUnder) {
  render_.settings().category_structure = kPerVariable;
  VariableDef g = G();
  g.nested = {{"H", {{"h1"}, {"h2"}}}};
  const auto charts = Draw({.side = {A()}, .top = {g}});
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].title, "A label ( G label: g1 label )");
  EXPECT_EQ(charts[1].title, "A label ( G label: g2 label )");
  EXPECT_EQ(charts[1].category_axis_title, "H label");
  EXPECT_THAT(charts[1].series[0].categories, ElementsAre("h1 label", "h2 label"));
  EXPECT_THAT(charts[0].series[0].values, ElementsAre(101, 111));  // top positions 0 and 1
  EXPECT_THAT(charts[1].series[0].values, ElementsAre(121, 131));  // top positions 2 and 3
}

// A category's label joins the labels of the elements on its path, separated by commas.
TEST_F(ChartStructuresTest, PerTableCategoriesNameTheElementsTheyAreNestedUnder) {
  render_.settings().category_structure = kPerTable;
  VariableDef g = G();
  g.nested = {{"H", {{"h1"}, {"h2"}}}};
  const auto charts = Draw({.side = {A()}, .top = {g}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_THAT(charts[0].series[0].categories,
              ElementsAre("g1 label, h1 label", "g1 label, h2 label", "g2 label, h1 label", "g2 label, h2 label"));
  EXPECT_EQ(charts[0].category_axis_title, "");  // H under g1 and H under g2 are two variables
}

// mean is appended at side position 4, so its values are 401 and 411. It is the only statistic, so
// there is one special chart.
TEST_F(ChartStructuresTest, SpecialChartsDrawTheStatisticsAndNeedASeriesVariable) {
  render_.settings().category_structure = html::kNoChart;
  render_.settings().special_structure = kPerElement;
  VariableDef a = A();
  a.elements.push_back({"mean", "Mean"});
  auto charts = Draw({.side = {a}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].series[0].name, "mean label");
  EXPECT_THAT(charts[0].series[0].values, ElementsAre(401, 411));

  // With no side axis there is no series variable: no special chart.
  for (int structure : {kPerElement, kPerVariable, kPerTable}) {
    render_.settings().special_structure = structure;
    EXPECT_TRUE(Draw({.top = {G()}}).empty()) << structure;
  }
}

// With no top axis there is a single column, so ColPercent values are r*100 + 0 + 1: 101, 201,
// 301.
TEST_F(ChartStructuresTest, WithoutSeriesVariableOneFrequencySeriesIsDrawn) {
  render_.settings().rows_as_series = false;  // series from the (missing) top axis
  for (int structure : {kPerElement, kPerVariable, kPerTable}) {
    render_.settings().category_structure = structure;
    const auto charts = Draw({.side = {A()}});
    ASSERT_EQ(charts.size(), 1u) << structure;
    ASSERT_EQ(charts[0].series.size(), 1u);
    EXPECT_EQ(charts[0].series[0].name, "Frequency");
    EXPECT_THAT(charts[0].series[0].categories, ElementsAre("a1 label", "a2 label", "a3 label"));
    EXPECT_THAT(charts[0].series[0].values, ElementsAre(101, 201, 301));
  }
}

// a2 is hidden and net is not a category, but a3 still sits at side position 3, giving 301 and
// 311.
TEST_F(ChartStructuresTest, HiddenAndNonCategoryElementsAreLeftOut) {
  render_.settings().category_structure = kPerVariable;
  VariableDef a{"A", {{"a1"}, {"a2", "Category", R"(ShownOnTable="false")"}, {"net", "Net"}, {"a3"}}};
  const auto charts = Draw({.side = {a}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_THAT(Names(charts[0]), ElementsAre("a1 label", "a3 label"));
  EXPECT_THAT(charts[0].series[1].values, ElementsAre(301, 311));  // the hidden row keeps its position
}

// String 106 fills its first %s with the variable's name and its second with its context. The
// context is empty for a root variable and 'G label: g1 label' for H under g1.
TEST_F(ChartStructuresTest, WithoutSuitableElementsANoteTakesThePlaceOfTheChart) {
  VariableDef only_mean{"A", {{"m", "Mean"}}};
  struct Case {
    int structure;
    const char16_t* note;
  } cases[] = {
      {kPerVariable, u"<i>variable 'A' chart : none</i>"},
      {kPerTable, u"<i>no category chart</i>"},
  };
  for (const Case& c : cases) {
    render_.settings().category_structure = c.structure;
    EXPECT_TRUE(Draw({.side = {only_mean}, .top = {G()}}).empty());
    EXPECT_NE(render_.page().find(c.note), std::u16string::npos) << c.structure;
    EXPECT_NE(render_.page().find(u"<td class=\"Annotation\">"), std::u16string::npos);
  }
  // Nested, the note names the context of the variable.
  render_.settings().category_structure = kPerVariable;
  VariableDef g = G();
  g.nested = {{"H", {{"hm", "Mean"}}}};
  EXPECT_TRUE(Draw({.side = {A()}, .top = {g}}).empty());
  EXPECT_NE(render_.page().find(u"variable 'H' chart 'G label: g1 label': none"), std::u16string::npos);
}

// With chart type 18, per-variable draws one chart per series element: three for a1 to a3. Each
// title is the category variable's label, a line break, then variable: element.
TEST_F(ChartStructuresTest, PiesDrawPerElementWithTwoLineTitles) {
  render_.settings().chart_type = 18;
  render_.settings().category_structure = kPerVariable;
  const auto charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[0].type, 18);
  EXPECT_EQ(charts[0].title, "G label\nA label: a1 label");
  EXPECT_TRUE(charts[0].legend_shown);
  EXPECT_EQ(charts[0].legend_position, 4);
}

// Chart type -2 yields type 3 here. Each category shows the base at side position 0 with item 0,
// Count: 0 at top 0 and 10 at top 1.
TEST_F(ChartStructuresTest, VariablePreviewIsABarChartWithBasesInTheCategories) {
  render_.settings().chart_type = -2;
  render_.settings().category_structure = kPerElement;  // preview always draws per variable
  render_.settings().special_structure = kPerElement;   // and no special charts
  VariableDef a = A();
  a.elements.push_back({"mean", "Mean"});
  const auto charts = Draw({.side = {a}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].type, 3);
  EXPECT_EQ(charts[0].title, "G label");
  EXPECT_EQ(charts[0].category_axis_title, "");
  EXPECT_EQ(charts[0].value_axis_title, "");
  EXPECT_FALSE(charts[0].legend_shown);
  // The series variable's base (side position 0), Count item, at each category.
  EXPECT_THAT(charts[0].series[0].categories, ElementsAre("g1 label (0)", "g2 label (10)"));
}

// The first case uses side position 0 (the base) at g2, top position 1, with item 0: 10. The
// second case uses the G base at top position 0 with item 0, so a1 shows 100, a2 200 and a3 300.
TEST_F(ChartStructuresTest, BasesJoinTheSeriesNamesWhenAsked) {
  render_.settings().category_structure = kPerElement;
  render_.settings().display_last_category_base = true;
  auto charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 3u);
  // The series variable's base at the last category, Count item.
  EXPECT_EQ(charts[0].series[0].name, "a1 label (g2 label : 10)");
  EXPECT_EQ(charts[0].legend_position, 2);

  render_.settings().display_last_category_base = false;
  render_.settings().display_series_base = true;
  render_.settings().category_structure = kPerVariable;
  VariableDef g{"G", {{"gbase", "Base"}, {"g1"}, {"g2"}}};
  charts = Draw({.side = {A()}, .top = {g}});
  ASSERT_EQ(charts.size(), 1u);
  // Each series element at the category variable's base, Count item.
  EXPECT_THAT(Names(charts[0]), ElementsAre("a1 label (100)", "a2 label (200)", "a3 label (300)"));
}

// A single-valued element uses item 0, Count: side position 1 at tops 0 and 1 gives 100 and 110.
TEST_F(ChartStructuresTest, SingleValuedElementsShowTheirFirstItemUnderTheirOwnName) {
  render_.settings().category_structure = kPerElement;
  VariableDef a{"A", {{"a1"}, {"avg", "Category", "", true}}};
  const auto charts = Draw({.side = {a}, .top = {G()}});
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_THAT(charts[1].series[0].values, ElementsAre(100, 110));  // item 0
  EXPECT_EQ(charts[1].value_axis_title, "avg label");
  EXPECT_EQ(charts[1].number_format, "General");
  EXPECT_FALSE(charts[1].legend_shown);
  EXPECT_TRUE(charts[0].legend_shown);
}

// Fixed bounds of 0 to 100 apply only when the charted item is a percentage; chart_cell_item 0
// selects Count.
TEST_F(ChartStructuresTest, PercentageAxesRunFromZeroToAHundredForPercentagesOnly) {
  render_.settings().category_structure = kPerVariable;
  render_.settings().format_percentage_axes = true;
  auto charts = Draw({.side = {A()}, .top = {G()}});  // ColPercent
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].minimum, 0);
  EXPECT_EQ(charts[0].maximum, 100);
  render_.settings().chart_cell_item = 0;  // Count: the scale follows the data
  charts = Draw({.side = {A()}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].number_format, "0.0");
  EXPECT_FALSE(charts[0].minimum);
  EXPECT_FALSE(charts[0].maximum);
}

// Of 300 categories, 256 become series. The height is 52 + 22.22 × 256 = 5740.32, truncated to
// 5740.
TEST_F(ChartStructuresTest, AtMostTwoHundredAndFiftySixSeriesWithATallerPicture) {
  render_.settings().category_structure = kPerVariable;
  const auto charts = Draw({.side = {{"A", Categories("a", 300)}}, .top = {G()}});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].series.size(), 256u);
  EXPECT_EQ(charts[0].height, 5740);  // 52 + 22.22 per legend entry, truncated
  EXPECT_EQ(charts[0].width, 1024);
}

// Either the table's ChartType property of "No Chart" or a settings chart_type of -1 suppresses
// every chart.
TEST_F(ChartStructuresTest, NoChartFromTheTableOrTheSettingsDrawsNothing) {
  EXPECT_TRUE(Draw({.side = {A()}, .top = {G()}, .properties = "<Property><Name>ChartType</Name><Type>8</Type>"
                                                              "<Value>No Chart</Value></Property>"})
                  .empty());
  render_.settings().chart_type = -1;
  EXPECT_TRUE(Draw({.side = {A()}, .top = {G()}}).empty());
}

}  // namespace
}  // namespace tabulyx::testing
