// Chart slides: each chart an embedded chart whose own data sheet holds its
// labels and the report's values, by the Excel export's chart rules; the
// slide saying a table has no chart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/xml/dom.h"
#include "tests/powerpoint/slide_render_fixture.h"
#include "tests/support/document_words.h"

namespace tabulyx::testing {
namespace {

using ::testing::ElementsAre;
using office::presentation::PptxShape;
using office::spreadsheet::XlsxSheet;
using office::spreadsheet::XlsxWorkbook;

// Chart slides only and no title slide, so each table's charts make up the whole deck.
const Changes kChartsOnly = {{"DisplayOption", "Chart Only"}, {"DisplayTitleSlide", "0"}};

// Reads the chart's embedded workbook. An unreadable one is reported with its part name, and an
// empty workbook is returned.
XlsxWorkbook DataOf(const PptxShape& chart) {
  XlsxWorkbook book;
  EXPECT_TRUE(office::spreadsheet::ReadXlsx(chart.embedded_bytes, book).ok()) << chart.embedded_part;
  return book;
}

// A missing cell reads as an empty text, so a comparison fails instead of dereferencing null.
std::string TextAt(const XlsxSheet& sheet, int row, int column) {
  const auto* cell = sheet.Cell(row, column);
  return cell ? cell->value.text : "";
}

// A missing cell reads as -1, which no SimpleReport cell holds, since all of those are 101 or
// more.
double NumberAt(const XlsxSheet& sheet, int row, int column) {
  const auto* cell = sheet.Cell(row, column);
  return cell ? cell->value.number : -1;
}

// The formulas of the chart's series: name and values of each.
std::vector<std::string> SeriesFormulas(const std::string& chart_xml) {
  xml::Document doc;
  EXPECT_TRUE(doc.LoadUtf8(chart_xml));
  std::vector<std::string> formulas;
  // Only formulas under a series name (tx) or its values (val) are taken, in document order, so
  // category references are left out. local-name() matches whatever namespace prefix the chart
  // part uses.
  for (xml::Node f : doc.SelectNodes("//*[local-name()='ser']/*[local-name()='tx' or local-name()='val']//*[local-name()='f']"))
    formulas.push_back(f.TextUtf8());
  return formulas;
}

TEST(PowerPointChartSlides, AChartPerVariableHoldsItsLabelsAndValuesInItsOwnDataSheet) {
  // One table with side elements E1 and E2 and top elements M1 to M3 gives one chart slide for the
  // variable.
  auto render = RenderSlides(SimpleReport(1, {"E1", "E2"}, {"M1", "M2", "M3"}), kChartsOnly);
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  ASSERT_THAT(render->Kinds(), ElementsAre("chart"));
  const PptxShape& chart = *ObjectOf(render->saved.slides[0]);
  EXPECT_EQ(chart.embedded_content_type, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  const XlsxWorkbook book = DataOf(chart);
  const XlsxSheet& data = book.sheets.at(0);
  // Row 1 of the data sheet holds the top labels from column 2 on. Column 1 holds the side labels
  // from row 2 down.
  EXPECT_THAT((std::vector<std::string>{TextAt(data, 1, 2), TextAt(data, 1, 3), TextAt(data, 1, 4)}),
              ElementsAre("Label M1", "Label M2", "Label M3"));
  EXPECT_EQ(TextAt(data, 2, 1), "Label E1");
  EXPECT_EQ(TextAt(data, 3, 1), "Label E2");
  // Numbers, not formulas: the data sheet is the chart's own.
  EXPECT_EQ(NumberAt(data, 2, 2), 101);
  // SimpleReport puts 100 * (row + 1) + (column + 1) in each cell. E2 against M3 is therefore 2 *
  // 100 + 3 = 203, found one row and one column further in, past the header row and the label
  // column.
  EXPECT_EQ(NumberAt(data, 3, 4), 203);
  EXPECT_TRUE(data.Cell(3, 4)->formula.empty());
  // Each side element is a series: its name is in column A and its values run across B to D of the
  // same row, ending at D because there are three top elements.
  EXPECT_THAT(SeriesFormulas(chart.chart_xml),
              ElementsAre("'Sheet1'!$A$2", "'Sheet1'!$B$2:$D$2", "'Sheet1'!$A$3", "'Sheet1'!$B$3:$D$3"));
  EXPECT_NE(chart.chart_xml.find("Variable A"), std::string::npos);  // the title
}

// The slide's title names the table: its chart per table has no title.
TEST(PowerPointChartSlides, AChartPerTableHasNoTitleOfItsOwn) {
  auto render = RenderSlides(SimpleReport(1, {"E1", "E2"}, {"M1", "M2"}),
                             {{"DisplayOption", "Chart Only"}, {"DisplayTitleSlide", "0"},
                              {"ChartCategoryElements", "Per Table"}});
  ASSERT_THAT(render->Kinds(), ElementsAre("chart"));
  const PptxShape& chart = *ObjectOf(render->saved.slides[0]);
  xml::Document doc;
  ASSERT_TRUE(doc.LoadUtf8(chart.chart_xml));
  // Only a title directly under the chart element counts as the chart's own. The value axis keeps
  // its title, counted separately.
  EXPECT_EQ(doc.Root().CountNodes("/*/*[local-name()='chart']/*[local-name()='title']"), 0u);
  EXPECT_EQ(doc.Root().CountNodes("//*[local-name()='valAx']/*[local-name()='title']"), 1u);  // "Count"
  // The slide's title shape carries the table's description instead.
  EXPECT_EQ(render->saved.slides[0].shapes.at(0).Text(), "Table 1");
}

TEST(PowerPointChartSlides, TablesWithoutAChartGetTheSlideSayingSoOnlyWhenTheyAreCharted) {
  struct Case {
    std::string report;
    Changes changes;
    std::vector<std::string> kinds;
  };
  std::string no_items = SimpleReport(1, {"E1"}, {"M1"});
  no_items.replace(no_items.find("<CellItem Type=\"Count\" Decimals=\"0\"/>"), 36, "");
  std::string not_populated = SimpleReport(1, {"E1"}, {"M1"});
  not_populated.replace(not_populated.find(" IsPopulated=\"true\""), 19, "");
  // Each case gives the slide kinds expected. A table of bases only still gets the title slide
  // saying no chart can be made. A table without its cell item, one not marked populated, or one
  // whose ChartType is "No chart" gets no slide at all.
  const Case cases[] = {
      // Bases only: nothing to chart.
      {SimpleReport(1, {"B:Base"}, {"C:Base"}), kChartsOnly, {"title"}},
      {no_items, kChartsOnly, {}},
      {not_populated, kChartsOnly, {}},
      {SimpleReport(1, {"E1"}, {"M1"}), {{"DisplayOption", "Chart Only"}, {"DisplayTitleSlide", "0"},
                                         {"ChartType", "No chart"}}, {}},
  };
  for (const Case& c : cases) {
    auto render = RenderSlides(c.report, c.changes);
    EXPECT_FALSE(render->error);
    EXPECT_EQ(render->Kinds(), c.kinds);
  }
  // The bases-only report is rendered again, this time to check what that slide says.
  auto render = RenderSlides(SimpleReport(1, {"B:Base"}, {"C:Base"}), kChartsOnly);
  ASSERT_EQ(render->saved.slides.size(), 1u);
  const auto& slide = render->saved.slides[0];
  EXPECT_EQ(slide.layout_type, "title");
  EXPECT_EQ(slide.shapes.at(0).Text(), "Table 1");
  // The title run is 32 points, the size the slide titles use for short descriptions.
  EXPECT_EQ(slide.shapes.at(0).paragraphs.at(0).runs.at(0).size, 32);
  EXPECT_EQ(slide.shapes.at(1).Text(), "A chart cannot be produced for this table");
}

// The slide of a table without a chart says so in the language of the
// report.
TEST(PowerPointChartSlides, TheNoChartSlideSpeaksTheLanguageOfTheReport) {
  // The expected notice per written language. Each case below says which language the report
  // should come out in.
  const std::map<std::string, std::string> notice = {{kEnglish, "A chart cannot be produced for this table"},
                                                     {kChinese, "无法为此表格生成图表"}};
  for (const ReportLanguageCase& c : kReportLanguageCases) {
    SCOPED_TRACE(std::string(c.locale_id) + " exported by " + c.user);
    // The user's language is set only for this case's scope. The expected text is looked up by
    // c.written, not by the user.
    ScopedUserLanguage user(c.user);
    auto render = RenderSlides(WithLocaleId(SimpleReport(1, {"B:Base"}, {"C:Base"}), c.locale_id), kChartsOnly);
    ASSERT_EQ(render->saved.slides.size(), 1u);
    EXPECT_EQ(render->saved.slides[0].shapes.at(1).Text(), notice.at(c.written));
  }
}

// Elements are found in the rows by their data positions: a hidden element
// with values between shown ones keeps its row.
TEST(PowerPointChartSlides, AHiddenElementWithValuesKeepsItsDataPosition) {
  auto render = RenderSlides(SimpleReport(1, {"E1", "!E2", "E3"}, {"M1", "M2"}),
                             {{"DisplayOption", "Chart Only"}, {"DisplayTitleSlide", "0"},
                              {"ChartCategoryElements", "Per Element"}});
  // Charting per element with E2 hidden gives charts for E1 and E3 only.
  ASSERT_THAT(render->Kinds(), ElementsAre("chart", "chart"));
  const XlsxWorkbook book = DataOf(*ObjectOf(render->saved.slides[1]));
  // The second chart belongs to E3, and its values 301 and 302 are those of the third data row,
  // not the second.
  EXPECT_EQ(TextAt(book.sheets[0], 2, 1), "Label E3");
  EXPECT_EQ(NumberAt(book.sheets[0], 2, 2), 301);
  EXPECT_EQ(NumberAt(book.sheets[0], 2, 3), 302);
}

// There is no limit of 200 charts a table: every series element gets one.
TEST(PowerPointChartSlides, ATableMayHaveMoreThanTwoHundredCharts) {
  std::vector<std::string> side;
  // 201 side elements, named E1 to E201, one more than 200.
  for (int i = 1; i <= 201; ++i) side.push_back("E" + std::to_string(i));
  auto render = RenderSlides(SimpleReport(1, side, {"M1"}), {{"DisplayOption", "Chart Only"},
                                                              {"DisplayTitleSlide", "0"},
                                                              {"ChartCategoryElements", "Per Element"}});
  ASSERT_FALSE(render->error);
  // With the title slide off, each element's chart is one slide, so the slide count equals the
  // element count.
  EXPECT_EQ(render->saved.slides.size(), 201u);
}

// Titles join labels: a label whose mark-up is not well-formed ("North &
// South") does not leave the tags of the others in the title.
TEST(PowerPointChartSlides, TitlesJoinTheirLabelsAsPlainTexts) {
  const std::string report =
      "<Document><Tables><Table Name=\"T1\" Description=\"Spend\" IsPopulated=\"true\"><Axes>"
      "<Axis Name=\"Side\"><AxisHeadings><Heading Name=\"R\"/></AxisHeadings><SubAxes>"
      "<Axis Name=\"R\" Label=\"&lt;b&gt;Region&lt;/b&gt;\"><Elements><Element Name=\"NS\" Label=\"North &amp; South\"/>"
      "</Elements><ElementHeadings><Heading Name=\"NS\"/></ElementHeadings>"
      "<AxisHeadings><Heading Name=\"A\"/></AxisHeadings><SubAxes><Axis Name=\"A\" Label=\"&lt;i&gt;Spend&lt;/i&gt;\">"
      "<Elements><Element Name=\"E1\" Label=\"Low\" Type=\"Category\"/><Element Name=\"E2\" Label=\"High\" Type=\"Category\"/></Elements>"
      "<ElementHeadings><Heading Name=\"E1\"/><Heading Name=\"E2\"/></ElementHeadings></Axis></SubAxes></Axis>"
      "</SubAxes></Axis><Axis Name=\"Top\"><AxisHeadings><Heading Name=\"G\"/></AxisHeadings><SubAxes>"
      "<Axis Name=\"G\" Label=\"&lt;b&gt;Gender&lt;/b&gt;\"><Elements><Element Name=\"M\" Label=\"Male\" Type=\"Category\"/></Elements>"
      "<ElementHeadings><Heading Name=\"M\"/></ElementHeadings></Axis></SubAxes></Axis></Axes>"
      "<CellItems><CellItem Type=\"Count\"/></CellItems><CellValues><Layer><row c1=\"5\"/><row c1=\"7\"/></Layer>"
      "</CellValues></Table></Tables></Document>";
  auto render = RenderSlides(report, kChartsOnly);
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  ASSERT_THAT(render->Kinds(), ElementsAre("chart"));
  const std::string& chart = ObjectOf(render->saved.slides[0])->chart_xml;
  // The title joins the top variable's label with the side variable and its element in
  // parentheses, each as plain text. The escaped ampersand is the only mark-up left.
  EXPECT_NE(chart.find("Gender: (Region: North &amp; South)"), std::string::npos) << chart;
  // No escaped bold tag from any label survives in the chart part.
  EXPECT_EQ(chart.find("&lt;b&gt;"), std::string::npos) << chart;
}

// Values are numbers read in the report's locale, not the texts.
TEST(PowerPointChartSlides, ValuesAreNumbersInTheReportsLocale) {
  std::string report = SimpleReport(1, {"E1"}, {"M1", "M2"});
  // Under the replaced locale id, the text "1.234,5" must come out as 1234.5, as the expectation
  // below shows.
  report.replace(report.find("LocaleId=\"1033\""), 15, "LocaleId=\"1031\"");
  report.replace(report.find("c1=\"101\""), 8, "c1=\"1.234,5\"");
  // "*" is not a number, so that cell must still exist but stay empty, leaving a gap in the
  // series.
  report.replace(report.find("c2=\"102\""), 8, "c2=\"*\"");
  auto render = RenderSlides(report, kChartsOnly);
  ASSERT_THAT(render->Kinds(), ElementsAre("chart"));
  const XlsxWorkbook book = DataOf(*ObjectOf(render->saved.slides[0]));
  EXPECT_EQ(NumberAt(book.sheets[0], 2, 2), 1234.5);
  ASSERT_NE(book.sheets[0].Cell(2, 3), nullptr);
  EXPECT_EQ(book.sheets[0].Cell(2, 3)->value.kind, office::spreadsheet::CellValue::Kind::Empty);  // "*": a gap
}

}  // namespace
}  // namespace tabulyx::testing
