// Charts in the document: embedded charts with their workbooks placed at
// the insertion point in the order the display option asks for, and the
// red error text when no chart object can be made, after which no chart is
// tried again; element pictures next to their labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "tests/excel/charts/chart_fixture.h"
#include "tests/support/document_words.h"
#include "tests/support/temp_dir.h"
#include "tests/word/table_view_fixture.h"
#include "tests/word/word_render_fixture.h"

namespace tabulyx::testing {
namespace {

namespace wp = office::wordprocessing;
using wp::testing::LocalPath;
using wp::testing::SavedDocx;

// rfind(prefix, 0) == 0 is a starts-with test, so "/word/charts/chart" counts chart1.xml and
// chart2.xml but not the entries under /word/charts/_rels/.
size_t CountParts(const SavedDocx& saved, const std::string& prefix) {
  const auto names = saved.PartNames();
  return static_cast<size_t>(std::count_if(names.begin(), names.end(),
                                           [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

// What the body holds in order: "table", "chart", or a paragraph's text.
std::vector<std::string> BodyOutline(const SavedDocx& saved) {
  std::vector<std::string> outline;
  // The order of these checks matters. A table is reported as "table" before its contents are
  // searched, so a chart inside a cell does not make it "chart". A paragraph holding a c:chart is
  // reported as "chart" rather than by its text. Empty paragraphs and other elements, such as
  // sectPr, are skipped.
  for (xml::Node block : saved.Select("/w:document/w:body/*")) {
    if (block.IsElementNamed("tbl")) {
      outline.push_back("table");
    } else if (block.SelectSingleNode(LocalPath(".//c:chart"))) {
      outline.push_back("chart");
    } else if (block.IsElementNamed("p")) {
      std::string text;
      for (xml::Node t : block.SelectNodes(LocalPath(".//w:t"))) text += t.TextUtf8();
      if (!text.empty()) outline.push_back(text);
    }
  }
  return outline;
}

// This cuts the single Table element out of TablesXml's output, from "<Table " up to "</Tables>",
// and wraps two copies in a bare Document. Any attributes on the original Document element are
// therefore dropped.
std::string TwoTables(const TestTable& table) {
  std::string one = TablesXml(table);
  const size_t from = one.find("<Table ");
  const std::string body = one.substr(from, one.find("</Tables>") - from);
  return "<Document><Tables>" + body + body + "</Tables></Document>";
}

// Every display option must yield exactly one chart part and one embedded workbook; only the
// placement of the chart relative to the table changes.
TEST(WordCharts, ChartsComeWithTheirWorkbooksInTheOrderAsked) {
  const TestTable table{.side = {kSideA}, .top = {kTopG}, .items = {"Count", "ColPercent"},
                        .values = {{{0, 0, 1}, "45%"}}};
  struct Case {
    const char* option;
    std::vector<std::string> outline;
  } cases[] = {
      {"Table and Chart", {"table", "chart"}},
      {"Chart and Table", {"chart", "table"}},
      {"Chart Only", {"chart"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Annotations are turned off so the outline holds nothing but the report's table and chart.
    auto render = RenderWord(TablesXml(table), {.settings = {{"DisplayOption", c.option}, {"DisplayAnnotations", "0"}}});
    ASSERT_FALSE(render->error);
    const SavedDocx saved = render->Saved();
    std::vector<std::string> outline = BodyOutline(saved);
    // Only what the report brought, without the template's title page.
    outline.erase(std::remove_if(outline.begin(), outline.end(),
                                 [](const std::string& s) { return s != "table" && s != "chart"; }),
                  outline.end());
    EXPECT_EQ(outline, c.outline);
    EXPECT_EQ(CountParts(saved, "/word/charts/chart"), 1u);
    ASSERT_EQ(CountParts(saved, "/word/embeddings/"), 1u);
  }
  // The chart's own workbook holds its labels and the report's values.
  auto render = RenderWord(TablesXml(table), {.settings = {{"DisplayOption", "Chart Only"}}});
  const SavedDocx saved = render->Saved();
  std::string workbook_part;
  for (const std::string& name : saved.PartNames())
    if (name.rfind("/word/embeddings/", 0) == 0) workbook_part = name;
  office::spreadsheet::XlsxWorkbook book;
  ASSERT_TRUE(office::spreadsheet::ReadXlsx(saved.Part(workbook_part), book).ok());
  ASSERT_FALSE(book.sheets.empty());
  const auto& sheet = book.sheets[0];
  // The workbook holds the top label in row 1, the side label in column 1 and the value where they
  // cross. The report's "45%" arrives there as the number 0.45, not as text.
  ASSERT_TRUE(sheet.Cell(1, 2) && sheet.Cell(2, 1) && sheet.Cell(2, 2));
  EXPECT_EQ(sheet.Cell(1, 2)->value.text, "Label M1");
  EXPECT_EQ(sheet.Cell(2, 1)->value.text, "Label E1");
  EXPECT_EQ(sheet.Cell(2, 2)->value, office::spreadsheet::CellValue::Number(0.45));
}

// The side axis has three elements, E1 to E3, and a Pie chart type gives one chart part for each
// of them, so three.
TEST(WordCharts, APieChartsEachSeriesElementOnItsOwn) {
  auto render = RenderWord(TablesXml({.side = {{"A", {"E1", "E2", "E3"}}}, .top = {kTopG}}),
                           {.settings = {{"DisplayOption", "Chart Only"}, {"ChartType", "Pie"}}});
  EXPECT_EQ(CountParts(render->Saved(), "/word/charts/chart"), 3u);
}

// Two tables each ask for a chart while charts are unavailable. The red error paragraph must
// appear only once, both tables must still be written, and no chart part may exist.
TEST(WordCharts, WithoutChartsTheErrorIsWrittenOnceAndLaterTablesShowOnlyTheirTables) {
  const TestTable table{.side = {kSideA}, .top = {kTopG}};
  auto render = RenderWord(TwoTables(table), {.settings = {{"DisplayOption", "Chart and Table"},
                                                           {"DisplayAnnotations", "0"}},
                                              .charts_available = false});
  ASSERT_FALSE(render->error);
  const SavedDocx saved = render->Saved();
  std::vector<std::string> outline = BodyOutline(saved);
  // This drops the template's title-page paragraphs, keeping only tables and the error text.
  outline.erase(std::remove_if(outline.begin(), outline.end(),
                               [](const std::string& s) { return s != "table" && s != "[ Chart Error ]"; }),
                outline.end());
  EXPECT_EQ(outline, (std::vector<std::string>{"[ Chart Error ]", "table", "table"}));
  EXPECT_EQ(saved.Count("//w:r[w:t='[ Chart Error ]']/w:rPr/w:color[@w:val='FF0000']"), 1u);
  EXPECT_EQ(CountParts(saved, "/word/charts/"), 0u);
}

// The error and the charts' "Frequency" are written in the language of the
// report.
TEST(WordCharts, TheWordsAreInTheLanguageOfTheReport) {
  // These are the expected words keyed by the language a case says the report is written in: the
  // error text, then the chart's "Frequency" label.
  const std::map<std::string, std::pair<std::string, std::string>> words = {
      {kEnglish, {"[ Chart Error ]", "Frequency"}},
      {kChinese, {"[ 图表错误 ]", "频率"}},
  };
  const std::string report = TablesXml({.side = {kSideA}});
  for (const ReportLanguageCase& c : kReportLanguageCases) {
    SCOPED_TRACE(std::string(c.locale_id) + " exported by " + c.user);
    ScopedUserLanguage user(c.user);
    const WordRenderOptions options{.settings = {{"DisplayOption", "Chart Only"}}};
    WordRenderOptions without_charts = options;
    without_charts.charts_available = false;
    // The first render has charts switched off and is checked for the error text. The second
    // render has charts on, and its first chart part must contain the word as a text run.
    const SavedDocx failed = RenderWord(WithLocaleId(report, c.locale_id), without_charts)->Saved();
    EXPECT_EQ(failed.Count("//w:r[w:t='" + words.at(c.written).first + "']"), 1u);
    const SavedDocx charted = RenderWord(WithLocaleId(report, c.locale_id), options)->Saved();
    EXPECT_NE(charted.Part("/word/charts/chart1.xml").find("<a:t>" + words.at(c.written).second + "</a:t>"),
              std::string::npos);
  }
}

TEST(WordCharts, ElementPicturesStandBesideTheirLabels) {
  TempDir dir;
  // An 8 by 8 PNG is written as star.png, the name the element's Style refers to.
  WriteTextFile(dir.File("star.png"), wp::testing::TinyPng(8, 8));
  struct Case {
    const char* position;
    std::string location;
    const char* text;  // the label's cell
    size_t pictures;
  } cases[] = {
      {"Right", dir.path(), "Label E1", 1},
      {"ImageOnly", dir.path() + "/", "", 1},
      {"Left", "http://images.example/?name=", "Label E1", 0},  // nothing to read there: the label stays
  };
  // The image location is either a directory with or without a trailing slash, or a URL that
  // cannot be read. With ImageOnly the label's cell text becomes empty, and with the URL no
  // picture is added and the label is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    std::string xml = TablesXml({.side = {kSideA}, .top = {kTopG}});
    const std::string e1 = "Label=\"Label E1\" Type=\"Category\"/>";
    // This turns E1's self-closing Element tag into an open one that holds a Style child naming
    // the picture and its position.
    xml.replace(xml.find(e1), e1.size(),
                "Label=\"Label E1\" Type=\"Category\"><Style Image=\"star.png\" ImagePosition=\"" +
                    std::string(c.position) + "\"/></Element>");
    // The number 10 is the length of "<Document>", which is replaced by the same tag carrying the
    // ImageLocation attribute.
    xml.replace(xml.find("<Document>"), 10, "<Document ImageLocation=\"" + c.location + "\">");
    auto render = RenderWord(xml, {.settings = {{"DisplayAnnotations", "0"}}});
    const SavedDocx saved = render->Saved();
    const TableView table = Tables(saved).at(0);
    // This is the third row's second cell, where E1's label is expected.
    EXPECT_EQ(table[2][1].text, c.text);
    EXPECT_EQ(saved.Count("//w:tbl//pic:pic"), c.pictures);
    // The picture is stored as a single media part only when it could be read.
    EXPECT_EQ(CountParts(saved, "/word/media/") - 1, c.pictures) << "beside the template's own picture";
  }
}

}  // namespace
}  // namespace tabulyx::testing
