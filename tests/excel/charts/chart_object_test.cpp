// The chart objects of a table: where they go, type, titles, legends,
// value axes and the labels of bases and column proportions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/office/drawingml/chart_part_writer.h"
#include "tests/excel/charts/chart_fixture.h"

namespace tabulyx::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using office::drawingml::LegendPosition;
using office::drawingml::PlotKind;

// Each of the two series elements, E1 and E2, gets its own pie, so the table yields two charts
// named "Chart 1" and "Chart 2", each with a single series.
TEST(ExcelChartObjects, APieTableGetsOnePieChartPerSeriesElementStackedDownTheSheet) {
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}}, {{"ChartType", "Pie"}});
  ASSERT_EQ(charted->charts.size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    const auto& [placement, chart] = charted->charts[n];
    EXPECT_EQ(placement.name, "Chart " + std::to_string(n + 1));
    EXPECT_EQ(placement.left, 20);
    // Charts are stacked 250 points apart at the same left edge. Chart 0 starts at 20 and chart 1
    // at 270, so the 230-point height leaves a 20-point gap between them.
    EXPECT_EQ(placement.top, 20 + 250.0 * static_cast<double>(n));
    EXPECT_EQ(placement.width, 400);
    EXPECT_EQ(placement.height, 230);
    EXPECT_EQ(chart.plot().kind, PlotKind::Pie);
    EXPECT_EQ(chart.series().size(), 1u);
    EXPECT_TRUE(chart.legend().shown);
    EXPECT_EQ(chart.legend().position, LegendPosition::Right);
    EXPECT_FALSE(chart.auto_scale_font);
  }
  // The second pie belongs to E2, so its title adds "Var A: Label E2" after the top variable's
  // label.
  EXPECT_EQ(charted->charts[1].chart.title().text, "Var G\rVar A: Label E2");
  // One data table of three rows per chart.
  EXPECT_EQ(charted->chart_sheet().FormulaAt(5, 2), "='T1'!$C$4");
}

// With ColPercent as a second cell item and FormatPercentageAxes on, one per-variable chart is
// built with its titles and a value axis fixed from 0 to 1.
TEST(ExcelChartObjects, PerVariableChartsAreTitledByTheirBlocksAndItemType) {
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPercent"}},
                            {{"ChartType", "Clustered Bar"}, {"FormatPercentageAxes", "-1"}});
  ASSERT_EQ(charted->charts.size(), 1u);
  const office::drawingml::Chart& chart = charted->charts[0].chart;
  // 57 is the number that the settings test maps "clustered bar" to.
  EXPECT_EQ(chart.type(), 57);
  EXPECT_EQ(chart.title().text, "Var A");
  ASSERT_TRUE(chart.title().font.has_value());
  EXPECT_EQ(chart.title().font->name, "Arial");
  EXPECT_TRUE(chart.title().font->bold);
  EXPECT_EQ(chart.title().font->size, 14);
  // The value axis is titled with the charted cell item, and the category axis with the top
  // variable's label.
  EXPECT_EQ(chart.value_axis().title.text, "ColPercent");
  EXPECT_EQ(chart.category_axis().title.text, "Var G");
  EXPECT_EQ(chart.category_axis().tick_label_spacing, 1);
  EXPECT_EQ(chart.value_axis().minimum, 0);
  EXPECT_EQ(chart.value_axis().maximum, 1);
  EXPECT_EQ(chart.legend().position, LegendPosition::Right);
  // Series follow the side elements, so series 1 is E2.
  EXPECT_EQ(chart.series()[1].name.text, "Label E2");
}

// Only the ColPercent cells (cell item 1) are overridden, and the charts chart ColPercent by
// default. Series 0 is therefore E1's row of 45% and 55%, read as the fractions 0.45 and 0.55.
TEST(ExcelChartObjects, SeriesAndTheValueAxisShowTheFormatsOfTheDataCells) {
  auto charted = ChartTable({.side = {kSideA},
                             .top = {kTopG},
                             .items = {"Count", "ColPercent"},
                             .values = {{{0, 0, 1}, "45%"}, {{0, 1, 1}, "55%"}, {{1, 0, 1}, "20%"}, {{1, 1, 1}, "80%"}}},
                            {{"FormatPercentageAxes", "-1"}});
  ASSERT_EQ(charted->charts.size(), 1u);
  const office::drawingml::Chart& chart = charted->charts[0].chart;
  ASSERT_EQ(chart.series().size(), 2u);
  EXPECT_THAT(chart.series()[0].values.points, ElementsAre(0.45, 0.55));
  for (const auto& series : chart.series()) EXPECT_EQ(series.values.format_code, "0%");
  // The axis from 0 to 1 is linked to them: readers show 0% to 100%.
  EXPECT_EQ(chart.value_axis().maximum, 1);
  // The axis carries no number format of its own; its format is instead linked to the source
  // cells, as the written XML checks below.
  EXPECT_TRUE(chart.value_axis().number_format.empty());
  EXPECT_THAT(office::drawingml::ChartPartXml(chart),
              HasSubstr("<c:numFmt formatCode=\"0%\" sourceLinked=\"1\"/>"));
}

// When the table hides percent signs, its percentages are charted as whole numbers, and the axis
// limits scale to match (0 to 100 instead of 0 to 1).
TEST(ExcelChartObjects, APercentageAxisOfATableWithoutSignsRunsToAHundred) {
  auto charted = ChartTable({.side = {kSideA},
                             .top = {kTopG},
                             .items = {"ColPercent"},
                             .values = {{{0, 0, 0}, "45%"}, {{0, 1, 0}, "55%"}, {{1, 0, 0}, "2%"}, {{1, 1, 0}, "1%"}},
                             .properties = "<property><name>ShowPercentSigns</name><value>0</value></property>"},
                            {{"FormatPercentageAxes", "-1"}});
  ASSERT_EQ(charted->charts.size(), 1u);
  const office::drawingml::Chart& chart = charted->charts[0].chart;
  // The cells hold whole percentages, shown without a sign.
  EXPECT_THAT(chart.series()[0].values.points, ElementsAre(45, 55));
  EXPECT_EQ(chart.series()[0].values.format_code, "0");
  EXPECT_EQ(chart.value_axis().minimum, 0);
  EXPECT_EQ(chart.value_axis().maximum, 100);
  // One percent is the smallest step, as 0.01 is for fractions.
  auto fractions = ChartTable({.side = {kSideA}, .top = {kTopG}, .items = {"ColPercent"},
                               .values = {{{0, 0, 0}, "2%"}, {{0, 1, 0}, "1%"}, {{1, 0, 0}, "1%"}, {{1, 1, 0}, "0%"}},
                               .properties = "<property><name>ShowPercentSigns</name><value>0</value></property>"});
  EXPECT_EQ(fractions->charts[0].chart.value_axis().major_unit, 1);
}

// The first table holds counts from 0 to 2 and gets a step of 1. The second keeps the default
// values 111 to 122, for which no major unit is set.
TEST(ExcelChartObjects, SmallCountsGetNoMajorUnitBelowOne) {
  auto small = ChartTable({.side = {kSideA}, .top = {kTopG}, .values = {{{0, 0, 0}, "1"}, {{0, 1, 0}, "2"},
                                                                         {{1, 0, 0}, "0"}, {{1, 1, 0}, "1"}}});
  EXPECT_EQ(small->charts[0].chart.value_axis().major_unit, 1);
  auto large = ChartTable({.side = {kSideA}, .top = {kTopG}});
  EXPECT_FALSE(large->charts[0].chart.value_axis().major_unit.has_value());
}

// The proportion letters of item 1 become point labels. The starred "*B" at point 1 of series 0
// and the empty cell at point 0 of series 1 give no label, which leaves only "A" and "C".
TEST(ExcelChartObjects, ColumnProportionLettersLabelPointsExceptStarredOnes) {
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPropResults"},
                             .values = {{{0, 0, 1}, "A"}, {{0, 1, 1}, "*B"}, {{1, 0, 1}, ""}, {{1, 1, 1}, "C"}},
                             .heading_ids = "ab"},
                            {{"ChartColPropResults", "-1"}});
  ASSERT_EQ(charted->charts.size(), 1u);
  const auto& series = charted->charts[0].chart.series();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].point_labels, (std::map<size_t, std::optional<std::string>>{{0, "A"}}));
  EXPECT_EQ(series[1].point_labels, (std::map<size_t, std::optional<std::string>>{{1, "C"}}));
  // Category labels become the plain label with the column letter.
  EXPECT_EQ(Shown(charted->chart_sheet(), 1, 2), "Label M1: a");
}

// Both axes end in a base element. B is side leaf 2 and T is top leaf 2.
TEST(ExcelChartObjects, BaseTextsJoinTheSeriesLabelAndMoveTheLegendDown) {
  const TestTable table{.side = {{"A", {"E1", "E2", "B:Base"}}}, .top = {{"G", {"M1", "M2", "T:Base"}}}};
  auto series_base = ChartTable(table, {{"DisplaySeriesBase", "-1"}});
  // E1's series base is the T cell, DefaultValue(0, 2, 0) = 100 + 30 + 0 = 130.
  EXPECT_EQ(Shown(series_base->chart_sheet(), 2, 1), "Label E1 (130)");
  auto last_base = ChartTable(table, {{"DisplayLastCategoryBase", "-1"}, {"ChartCategoryElements", "Per Element"}});
  ASSERT_EQ(last_base->charts.size(), 2u);
  // This base is DefaultValue(2, 1, 0) = 300 + 20 + 0 = 320, the cell of side leaf 2 (B) and top
  // leaf 1 (M2), shown with M2's label.
  EXPECT_EQ(Shown(last_base->chart_sheet(), 2, 1), "Label E1 (Label M2 : 320)");
  EXPECT_EQ(last_base->charts[0].chart.legend().position, LegendPosition::Bottom);
}

// An unknown ChartType text still gives a chart, numbered 51. It keeps its own titles and has its
// data labels removed.
TEST(ExcelChartObjects, AMissingCustomTypeKeepsColumnsWithTitlesOfItsOwn) {
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}}, {{"ChartType", "No Such Saved Type"}});
  ASSERT_EQ(charted->charts.size(), 1u);
  const office::drawingml::Chart& chart = charted->charts[0].chart;
  EXPECT_EQ(chart.type(), 51);
  EXPECT_EQ(chart.title().text, "Var A");
  EXPECT_EQ(chart.category_axis().title.text, "Var G");
  EXPECT_TRUE(chart.data_labels_removed());
}

}  // namespace
}  // namespace tabulyx::testing
