// Chart data tables on "Tn_Ch": references into the table worksheet with
// the values they give, gaps, split tables, block rows and the limits.
#include <gtest/gtest.h>

#include "tests/excel/charts/chart_fixture.h"
#include "tests/support/document_words.h"

namespace tabulyx::testing {
namespace {

using office::spreadsheet::CellKind;
using office::spreadsheet::Worksheet;

// The formula of a cell and the value it gives now.
std::string FormulaAndValue(const Worksheet& sheet, int row, int column) {
  // Putting the formula and its current result in one string checks both the reference and the
  // value it points at.
  return sheet.FormulaAt(row, column) + " -> " + Shown(sheet, row, column);
}

TEST(ExcelChartData, ReferencesPointAtTheTableCellsOfTheChartedItem) {
  // Annotations on: the table starts below one blank row, values at C4;
  // two cell items give two rows per side element.
  const std::string xml = TablesXml({.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPercent"}});
  struct Case {
    // The same table is rendered with ChartRowsAsSeries set to "-1" and to "0". The expected
    // labels show the top and side elements swapping between the header row and column 1.
    const char* rows_as_series;
    std::vector<std::tuple<int, int, std::string>> cells;
  } cases[] = {
      {"-1",
       {{1, 2, "='T1'!$C$3 -> Label M1"}, {1, 3, "='T1'!$D$3 -> Label M2"}, {2, 1, "='T1'!$B$4 -> Label E1"},
        {3, 1, "='T1'!$B$6 -> Label E2"}, {2, 2, "='T1'!$C$5 -> 111"}, {3, 3, "='T1'!$D$7 -> 221"}}},
      // Series from the top; the side categories skip the cell item rows.
      {"0",
       {{1, 2, "='T1'!$B$4 -> Label E1"}, {1, 3, "='T1'!$B$6 -> Label E2"}, {2, 1, "='T1'!$C$3 -> Label M1"},
        {2, 3, "='T1'!$C$7 -> 211"}, {3, 2, "='T1'!$D$5 -> 121"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows_as_series);
    auto render = RenderExcel(xml, {{"ChartRowsAsSeries", c.rows_as_series}});
    ASSERT_EQ(render->book->worksheet_count(), 2u);
    const Worksheet& data = render->book->worksheet(1);
    EXPECT_EQ(data.name(), "T1_Ch");
    for (const auto& [row, column, expected] : c.cells) EXPECT_EQ(FormulaAndValue(data, row, column), expected);
    // The charted cells take the "0%" format of the ColPercent item.
    EXPECT_EQ(data.FormatAt(2, 2).number_format, "0%");
    EXPECT_EQ(data.FormatAt(2, 2).font.color, 0xFFFFFFu);  // invisible
  }
}

TEST(ExcelChartData, StarsAndEmptyValuesLeaveGaps) {
  // "*" and the empty string leave cells with no formula, and so does "abc". A number with a
  // leading sign is referenced like any other value.
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}, .values = {{{0, 0, 0}, "*"}, {{0, 1, 0}, ""},
                                                                           {{1, 0, 0}, "-5"}, {{1, 1, 0}, "abc"}}});
  const Worksheet& data = charted->chart_sheet();
  EXPECT_EQ(data.KindAt(2, 2), CellKind::Empty);
  EXPECT_EQ(data.KindAt(2, 3), CellKind::Empty);
  EXPECT_EQ(FormulaAndValue(data, 3, 2), "='T1'!$C$4 -> -5");  // a sign before the digit still counts
  EXPECT_EQ(data.KindAt(3, 3), CellKind::Empty);
  ASSERT_EQ(charted->charts.size(), 1u);
  const auto& points = charted->charts[0].chart.series()[0].values.points;
  // Series 0 has no values at its first two points, matching the gaps in row 2 of the data sheet.
  EXPECT_FALSE(points[0].has_value());
  EXPECT_FALSE(points[1].has_value());
}

TEST(ExcelChartData, ATableWithoutTopAxisHasOneUnnamedFrequencyCategory) {
  auto charted = ChartTable({.side = {kSideA}});
  const Worksheet& data = charted->chart_sheet();
  // With no top axis there is no category label, so B1 stays empty.
  EXPECT_EQ(data.KindAt(1, 2), CellKind::Empty);
  // ChartTable sets DisplayAnnotations to "0" and there is no top axis, so the table values start
  // in row 1 and are referenced from C1 and C2.
  EXPECT_EQ(FormulaAndValue(data, 2, 2), "='T1'!$C$1 -> 110");
  EXPECT_EQ(FormulaAndValue(data, 3, 2), "='T1'!$C$2 -> 210");
  ASSERT_EQ(charted->charts.size(), 1u);
  EXPECT_EQ(charted->charts[0].chart.category_axis().title.text, "Frequency");
  // There is one series for each of the two side elements.
  EXPECT_EQ(charted->charts[0].chart.series().size(), 2u);
}

TEST(ExcelChartData, SplitTablesGiveTheValuesOfTheirCellItem) {
  // Each split table takes its 2 heading rows, 2 value rows and a blank row:
  // cell item 2 is the third table, values from row 13.
  auto charted = ChartTable({.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPercent", "RowPercent"}},
                            {{"SplitCells", "-1"}, {"ChartCellItem", "RowPercent"}});
  const Worksheet& data = charted->chart_sheet();
  EXPECT_EQ(FormulaAndValue(data, 2, 2), "='T1'!$C$13 -> 112");
  EXPECT_EQ(FormulaAndValue(data, 3, 3), "='T1'!$D$14 -> 222");
  // The category labels still point at the label column of the first split table (B4), not at the
  // third table.
  EXPECT_EQ(FormulaAndValue(data, 3, 1), "='T1'!$B$4 -> Label E2");
  // The table sheet itself holds 112 at row 13, column 3, which confirms the reference lands on a
  // value cell.
  EXPECT_EQ(Shown(charted->render->book->worksheet(0), 13, 3), "112");
}

TEST(ExcelChartData, ATableChartOfThreeTopVariablesHasARowOfVariableNames) {
  auto charted = ChartTable({.side = {kSideA}, .top = {{"G1", {"M1", "M2"}}, {"G2", {"N1"}}, {"G3", {"P1", "P2"}}}},
                            {{"ChartCategoryElements", "Per Table"}});
  const Worksheet& data = charted->chart_sheet();
  // In Per Table mode row 1 names each top variable at the first column of its span. G1 spans
  // columns 2 and 3, so column 3 is blank; G2 takes column 4 and G3 columns 5 and 6.
  EXPECT_EQ(Shown(data, 1, 2), "Var G1");
  EXPECT_EQ(Shown(data, 1, 3), "");
  EXPECT_EQ(Shown(data, 1, 4), "Var G2");
  EXPECT_EQ(Shown(data, 1, 5), "Var G3");
  for (int column = 2; column <= 6; ++column) EXPECT_NE(data.FormulaAt(2, column), "") << column;
  EXPECT_EQ(FormulaAndValue(data, 2, 6), "='T1'!$G$2 -> Label P2");
  EXPECT_EQ(FormulaAndValue(data, 4, 6), "='T1'!$G$4 -> 250");
  ASSERT_EQ(charted->charts.size(), 1u);
  const office::drawingml::Chart& chart = charted->charts[0].chart;
  EXPECT_FALSE(chart.category_axis().title.shown);
  EXPECT_EQ(chart.category_axis().major_tick_mark, office::drawingml::TickMark::None);
  ASSERT_EQ(chart.series().size(), 2u);
  // The category axis carries two levels, variable names and element labels, so its title is
  // hidden and it has no tick marks.
  EXPECT_EQ(chart.series()[0].categories.levels.size(), 2u);
  EXPECT_EQ(chart.title().text, "Table description");
}

// The notice and "Frequency" are written in the language of the report.
TEST(ExcelChartData, TheWordsAreInTheLanguageOfTheReport) {
  const std::map<std::string, std::pair<std::string, std::string>> words = {
      {kEnglish, {"A chart cannot be produced for this table", "Frequency"}},
      {kChinese, {"无法为此表格生成图表", "频率"}},
  };
  const std::string no_chart = TablesXml({.side = {{"A", {"E1:Mean"}}}, .top = {{"G", {"M1:Mean"}}}});
  const std::string no_top = TablesXml({.side = {kSideA}});
  // The expected words follow c.written for each case, not the language of the exporting user that
  // ScopedUserLanguage sets.
  for (const ReportLanguageCase& c : kReportLanguageCases) {
    SCOPED_TRACE(std::string(c.locale_id) + " exported by " + c.user);
    ScopedUserLanguage user(c.user);
    // RenderExcel is called directly with DisplayCharts "-1" so that the regular render writes the
    // T1_Ch sheet.
    const auto notice = RenderExcel(WithLocaleId(no_chart, c.locale_id),
                                    {{"DisplayCharts", "-1"}, {"ChartSpecialElements", "No chart"}});
    ASSERT_NE(notice->book->FindWorksheet("T1_Ch"), nullptr);
    EXPECT_EQ(Shown(*notice->book->FindWorksheet("T1_Ch"), 1, 1), words.at(c.written).first);
    const auto frequency = RenderExcel(WithLocaleId(no_top, c.locale_id), {{"DisplayCharts", "-1"}});
    const Worksheet* data = frequency->book->FindWorksheet("T1_Ch");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->charts().empty());
    EXPECT_EQ(data->charts()[0].chart.category_axis().title.text, words.at(c.written).second);
  }
}

TEST(ExcelChartData, NoChartableDataLeavesTheNoticeInA1) {
  // Both axes hold only Mean elements, so nothing can be charted, and the "No chart" setting puts
  // the notice on the chart sheet.
  auto charted = ChartTable({.side = {{"A", {"E1:Mean"}}}, .top = {{"G", {"M1:Mean"}}}},
                            {{"ChartSpecialElements", "No chart"}});
  const Worksheet& data = charted->chart_sheet();
  EXPECT_EQ(Shown(data, 1, 1), "A chart cannot be produced for this table");
  // Unlike the data cells, the notice has no font color set, so it stays visible.
  EXPECT_FALSE(data.FormatAt(1, 1).font.color.has_value());
  EXPECT_TRUE(charted->charts.empty());
}

// There are 201 side elements in Per Element mode, one more than the cap.
TEST(ExcelChartData, TwoHundredChartsAtMostPerTable) {
  TestVariable side{"A", {}};
  for (int i = 0; i < 201; ++i) side.elements.push_back("E" + std::to_string(i));
  auto charted = ChartTable({.side = {side}, .top = {kTopG}}, {{"ChartCategoryElements", "Per Element"}});
  ASSERT_EQ(charted->charts.size(), 200u);
  EXPECT_EQ(charted->chart_sheet().charts().size(), 200u);
  // Each chart's data block takes three rows, and element k's value sits in row 3k+2. The 200th
  // element, E199, is at table row 202 because the table starts one row lower with the top axis
  // heading.
  EXPECT_EQ(charted->chart_sheet().FormulaAt(3 * 199 + 2, 2), "='T1'!$C$202");  // the 200th element's value
  // The row where a 201st block would go is empty, so no data is written past the cap.
  EXPECT_EQ(charted->chart_sheet().KindAt(3 * 200 + 2, 2), CellKind::Empty);
}

}  // namespace
}  // namespace tabulyx::testing
