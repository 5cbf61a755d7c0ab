// Tables laid into worksheets: labels, merges, values and their formats,
// split tables, hidden and net elements, limits and annotations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"
#include "tests/excel/excel_render_fixture.h"
#include "tests/excel/layout_checks_fixture.h"
#include "tests/support/examples.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

using office::spreadsheet::CellRange;
using office::spreadsheet::Worksheet;

// A table of side variable A and top variable G (two categories each
// unless given), cell items Count and ColPercent, values "r t j".
std::string Table(const std::string& side_elements, const std::string& top_elements,
                  const std::string& extra = "", const std::string& items =
                      R"(<CellItem Type="Count" Decimals="0"/><CellItem Type="ColPercent" Decimals="1"/>)",
                  int rows = 2, int columns = 2) {
  // Turns every Name="..." found in the element XML into a flat Heading, skipping the 6 characters
  // of Name=" to reach the value. For example, <Element Name="E" .../> gives <Heading Name="E"/>.
  // Nested sub-elements are flattened too, so tests with nets replace the whole ElementHeadings
  // block afterwards.
  std::string headings = [](const std::string& elements) {
    std::string h;
    for (size_t at = elements.find("Name=\""); at != std::string::npos; at = elements.find("Name=\"", at + 1)) {
      const size_t end = elements.find('"', at + 6);
      h += "<Heading Name=\"" + elements.substr(at + 6, end - at - 6) + "\"/>";
    }
    return h;
  }(side_elements);
  // The same extraction for the top elements, written out inline rather than through the lambda.
  std::string top_headings;
  for (size_t at = top_elements.find("Name=\""); at != std::string::npos; at = top_elements.find("Name=\"", at + 1)) {
    const size_t end = top_elements.find('"', at + 6);
    top_headings += "<Heading Name=\"" + top_elements.substr(at + 6, end - at - 6) + "\"/>";
  }
  // Each value row gets columns * 2 attributes c1, c2, … holding r * 100 + c. With the defaults,
  // row 0 holds 1 to 4 and row 1 holds 101 to 104, so a shown number identifies the row and the
  // attribute it came from.
  std::string values;
  for (int r = 0; r < rows; ++r) {
    values += "<row";
    for (int c = 1; c <= columns * 2; ++c) values += " c" + std::to_string(c) + "=\"" + std::to_string(r * 100 + c) + "\"";
    values += "/>";
  }
  // Always one table T1: side axis A over the given elements, top axis G over the given top
  // elements, the cell items, one layer of values, and `extra` (properties or annotations) just
  // before </Table>.
  return "<Document><Tables><Table Name=\"T1\" Description=\"d\" IsPopulated=\"true\"><Axes>"
         "<Axis Name=\"Side\"><AxisHeadings><Heading Name=\"A\"/></AxisHeadings><SubAxes><Axis Name=\"A\" Label=\"Var A\">"
         "<Elements>" + side_elements + "</Elements><ElementHeadings>" + headings +
         "</ElementHeadings></Axis></SubAxes></Axis>"
         "<Axis Name=\"Top\"><AxisHeadings><Heading Name=\"G\"/></AxisHeadings><SubAxes><Axis Name=\"G\" Label=\"Var G\">"
         "<Elements>" + top_elements + "</Elements><ElementHeadings>" + top_headings +
         "</ElementHeadings></Axis></SubAxes></Axis></Axes>"
         "<CellItems>" + items + "</CellItems><CellValues><Layer>" + values + "</Layer></CellValues>" + extra +
         "</Table></Tables></Document>";
}

// Two plain side elements; with the two default cell items each takes two rows.
const char* kTwo = R"(<Element Name="E" Label="Element E"/><Element Name="F" Label="Element F"/>)";
// Two plain top elements.
const char* kTop = R"(<Element Name="M" Label="Element M"/><Element Name="N" Label="Element N"/>)";

TEST(ExcelTableLayout, TheWorkedExampleLaysOutLabelsMergesValuesAndFormats) {
  auto render = RenderExcel(ExampleBytes("html_worked_example.xml"));
  ASSERT_EQ(render->book->worksheet_count(), 2u);
  const Worksheet& t1 = render->book->worksheet(0);
  EXPECT_EQ(t1.name(), "T1");
  EXPECT_EQ(render->book->worksheet(1).name(), "T1_Ch");
  // The fake exporter starts at 2048, so 1033 shows the renderer passed a locale to SetExportLcid.
  EXPECT_EQ(render->exporter.lcid(), 1033);
  // Annotations are all empty: one blank row, then the top axis.
  ExpectWorkedExampleCells(t1, 2, 1);
  // Page setup: landscape, side and top headings repeated.
  EXPECT_TRUE(t1.page_setup().landscape);
  // Rows 2 and 3 are the top variable and element headings; columns 1 and 2 are the turned side
  // label and the side element labels.
  EXPECT_EQ(t1.page_setup().title_rows, std::make_pair(2, 3));
  EXPECT_EQ(t1.page_setup().title_columns, std::make_pair(1, 2));
}

// Labels that look like numbers or ranges must be stored as text, so "007" keeps its leading zeros
// and "10-15" stays as written.
TEST(ExcelTableLayout, LabelsStayTextAndCountsInPercentageRowsStayCounts) {
  auto render = RenderExcel(
      Table(R"(<Element Name="E" Label="10-15"/><Element Name="F" Label="007"/>)", kTop,
            R"(<Properties><property><name>ShowPercentSigns</name><value>-1</value></property></Properties>)"),
      {{"DisplayAnnotations", "0"}});
  // With annotations off, the top variable is on row 1 and its elements on row 2. E's Count and
  // ColPercent rows are 3 and 4, and F starts on row 5.
  const Worksheet& t1 = render->book->worksheet(0);
  EXPECT_EQ(t1.KindAt(3, 2), office::spreadsheet::CellKind::Text);
  EXPECT_EQ(Shown(t1, 3, 2), "10-15");
  EXPECT_EQ(Shown(t1, 5, 2), "007");
  // Row 4 is the ColPercent row of E: "0.0%"; its value 2 has no "%", so
  // the cell's format loses its percent sign and shows 2.0.
  EXPECT_EQ(t1.FormatAt(4, 3).number_format, "0.0");
  EXPECT_EQ(Shown(t1, 4, 3), "2");
}

TEST(ExcelTableLayout, ATableHidingPercentSignsShowsWholePercentages) {
  struct Case {
    const char* locale;
    const char* show_percent_signs;
    const char* decimals;
    const char* value;
    double stored;
    const char* format;
  } cases[] = {
      {"1033", "0", "0", "91%", 91, "0"},
      {"1031", "0", "1", "91,5%", 91.5, "0.0"},
      {"1031", "0", "", "7%", 7, "General"},
      // With signs the cell holds the fraction and shows it in percent.
      {"1033", "-1", "0", "91%", 0.91, "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " showing signs " + c.show_percent_signs);
    // An empty decimals string leaves the Decimals attribute out altogether, which is the
    // "General" case.
    const std::string decimals = *c.decimals ? std::string(" Decimals=\"") + c.decimals + "\"" : "";
    std::string xml = Table(kTwo, kTop,
                            std::string("<Properties><property><name>ShowPercentSigns</name><value>") +
                                c.show_percent_signs + "</value></property></Properties>",
                            "<CellItem Type=\"ColPercent\"" + decimals + "/>");
    // Replaces row 0's c1="1" (6 characters) with the case's text, for example c1="91,5%", which
    // the German locale must read as 91.5.
    xml.replace(xml.find("c1=\"1\""), 6, std::string("c1=\"") + c.value + "\"");
    // Replaces the 10-character <Document> with one carrying the case's LocaleId.
    xml.replace(xml.find("<Document>"), 10, std::string("<Document LocaleId=\"") + c.locale + "\">");
    auto render = RenderExcel(xml, {{"DisplayAnnotations", "0"}});
    const Worksheet& t1 = render->book->worksheet(0);
    // With ColPercent as the only item, row 3 is E's single row and column 3 is M, which is where
    // c1 lands.
    const office::spreadsheet::CellValue value = t1.ValueAt(3, 3);
    ASSERT_EQ(value.kind, office::spreadsheet::CellValue::Kind::Number) << value.text;
    EXPECT_DOUBLE_EQ(value.number, c.stored);
    EXPECT_EQ(t1.FormatAt(3, 3).number_format, c.format);
  }
}

TEST(ExcelTableLayout, LabelsShowTheWordsOfTheirMarkUp) {
  auto render = RenderExcel(Table(R"(<Element Name="E" Label="&lt;b&gt;Fish&lt;/b&gt; &amp;amp; chips"/>)"
                                  R"(<Element Name="F" Label="a &lt; b"/>)",
                                  kTop),
                            {{"DisplayAnnotations", "0"}});
  const Worksheet& t1 = render->book->worksheet(0);
  // The escaped attribute is read as <b>Fish</b> &amp; chips; the tags are dropped and the entity
  // decoded.
  EXPECT_EQ(Shown(t1, 3, 2), "Fish & chips");
  EXPECT_EQ(Shown(t1, 5, 2), "a < b");  // not mark-up: as written
}

// Count only, so one row per element; three value rows, one per side element including the hidden
// H.
TEST(ExcelTableLayout, HiddenElementsTakeNoRowAndTheirDataIsSkipped) {
  auto render = RenderExcel(Table(R"(<Element Name="E" Label="E"/><Element Name="H" Label="H" ShownOnTable="false"/>)"
                                  R"(<Element Name="F" Label="F"/>)",
                                  kTop, "", R"(<CellItem Type="Count"/>)", 3),
                            {{"DisplayAnnotations", "0"}});
  const Worksheet& t1 = render->book->worksheet(0);
  EXPECT_EQ(Shown(t1, 3, 2), "E");
  EXPECT_EQ(Shown(t1, 4, 2), "F");
  EXPECT_EQ(Shown(t1, 3, 3), "1");    // row 0, c1
  // In Table's numbering, the value rows 0, 1 and 2 start with c1 equal to 1, 101 and 201.
  EXPECT_EQ(Shown(t1, 4, 3), "201");  // row 2: the hidden element's row 1 is skipped
}

// A net of a and of a nested net b over c: each level is a smaller font, the italic alternates by
// level, and the indent grows by one per level.
TEST(ExcelTableLayout, NetSubElementsShrinkAlternateItalicAndIndent) {
  const std::string side =
      R"(<Element Name="net" Label="Net" Type="Net"><SubElements><Element Name="a" Label="a"/>)"
      R"(<Element Name="b" Label="b" Type="Net"><SubElements><Element Name="c" Label="c"/></SubElements></Element>)"
      R"(</SubElements></Element>)";
  std::string xml = Table(side, kTop, "", R"(<CellItem Type="Count"/>)", 4);
  // The headings of a net nest like its elements.
  const size_t from = xml.find("<ElementHeadings>");
  const size_t to = xml.find("</ElementHeadings>");
  // 18 is the length of "</ElementHeadings>", so the whole flat block is replaced by headings
  // nested like the net's elements.
  xml.replace(from, to - from + 18,
              R"(<ElementHeadings><Heading Name="net"><SubElementHeadings><Heading Name="a"/><Heading Name="b">)"
              R"(<SubElementHeadings><Heading Name="c"/></SubElementHeadings></Heading></SubElementHeadings></Heading>)"
              R"(</ElementHeadings>)");
  auto render = RenderExcel(xml, {{"DisplayAnnotations", "0"}});
  const Worksheet& t1 = render->book->worksheet(0);
  struct Case {
    int row;
    const char* label;
    double size;
    bool italic;
    int indent;
  } cases[] = {{3, "Net", 8, false, 0}, {4, "a", 7.5, true, 1}, {5, "b", 7.5, true, 1}, {6, "c", 7, false, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(t1, c.row, 2), c.label);
    EXPECT_EQ(t1.FormatAt(c.row, 2).font.size, c.size) << c.label;
    EXPECT_EQ(t1.FormatAt(c.row, 2).font.italic, c.italic) << c.label;
    EXPECT_EQ(t1.FormatAt(c.row, 2).alignment.indent, c.indent) << c.label;
  }
}

// HideBaseElements removes the variable's own Base row only. The unweighted base and the base
// inside the net stay.
TEST(ExcelTableLayout, HiddenBasesAreTheVariablesOwnNotThoseOfANet) {
  // A base of the variable, and one inside a net's sub-elements.
  const std::string side =
      R"(<Element Name="base" Label="Base" Type="Base"/><Element Name="ub" Label="Unweighted" Type="UnweightedBase"/>)"
      R"(<Element Name="net" Label="Net" Type="Net"><SubElements><Element Name="nb" Label="Net base" Type="Base"/>)"
      R"(<Element Name="a" Label="a"/></SubElements></Element>)";
  std::string xml = Table(side, kTop, "", R"(<CellItem Type="Count"/>)", 5);
  const size_t from = xml.find("<ElementHeadings>");
  const size_t to = xml.find("</ElementHeadings>");
  xml.replace(from, to - from + 18,
              R"(<ElementHeadings><Heading Name="base"/><Heading Name="ub"/><Heading Name="net"><SubElementHeadings>)"
              R"(<Heading Name="nb"/><Heading Name="a"/></SubElementHeadings></Heading></ElementHeadings>)");
  auto render = RenderExcel(xml, {{"DisplayAnnotations", "0"}, {"HideBaseElements", "-1"}});
  const Worksheet& t1 = render->book->worksheet(0);
  // Five elements minus the hidden base leave rows 3 to 6, so row 7 is empty.
  const char* labels[] = {"Unweighted", "Net", "Net base", "a", ""};
  for (int row = 3; row < 8; ++row) EXPECT_EQ(Shown(t1, row, 2), labels[row - 3]) << row;
  // 101 is the c1 of value row 1, so value row 0, belonging to the hidden base, was skipped.
  EXPECT_EQ(Shown(t1, 3, 3), "101");  // the base's data row is skipped
}

// columns = 3 gives c1 to c6 per row for the three cell items.
TEST(ExcelTableLayout, SplitCellsWriteOneTablePerCellItemWithMergedLetters) {
  auto render = RenderExcel(
      Table(kTwo, kTop, "",
            R"(<CellItem Type="Count"/><CellItem Type="ColPercent"/><CellItem Type="ColPropResults"/>)", 2, 3),
      {{"DisplayAnnotations", "0"}, {"SplitCells", "-1"}, {"MergeColPropResults", "-1"}});
  const Worksheet& t1 = render->book->worksheet(0);
  // Two tables of 2 + 2 rows, a blank row between them.
  EXPECT_EQ(Shown(t1, 1, 3), "Var G");
  EXPECT_EQ(Shown(t1, 6, 3), "Var G");
  // Cell item 0 of E under M: c1 with c3 appended; the second table shows c2 with c3.
  EXPECT_EQ(Shown(t1, 3, 3), "13");
  EXPECT_EQ(Shown(t1, 8, 3), "23");
}

// 255 top elements of one column each, after the two side columns, need 257 columns, one more than
// the 256 the renderer accepts.
TEST(ExcelTableLayout, ATableWiderThanTheSheetShowsTheErrorText) {
  std::string top;
  for (int i = 0; i < 255; ++i) top += "<Element Name=\"m" + std::to_string(i) + "\" Label=\"m\"/>";
  auto render = RenderExcel(Table(kTwo, top, "", R"(<CellItem Type="Count"/>)"), {{"DisplayAnnotations", "0"}});
  const Worksheet& t1 = render->book->worksheet(0);
  EXPECT_EQ(Shown(t1, 1, 1), "Table Error Column > 256");
  // Nothing of the table is written after the error text.
  EXPECT_EQ(Shown(t1, 2, 1), "");
}

// Both <br/> and <BR /> split the title header into separate cells regardless of case.
TEST(ExcelTableLayout, PlainAnnotationsPutEachLineInItsOwnCell) {
  const std::string annotations =
      R"(<Annotations><Annotation Position="TitleHeader" Text="one&lt;br/&gt;two&lt;BR /&gt;three"/>)"
      R"(<Annotation Position="LeftHeader" Text="left&lt;br&gt;"/></Annotations>)";
  auto render = RenderExcel(Table(kTwo, kTop, annotations), {{"UseFormattedAnnotations", "0"}});
  const Worksheet& t1 = render->book->worksheet(0);
  EXPECT_EQ(Shown(t1, 1, 1), "one");
  EXPECT_EQ(Shown(t1, 2, 1), "two");
  EXPECT_EQ(Shown(t1, 3, 1), "three");
  EXPECT_EQ(Shown(t1, 4, 1), "left");  // a trailing break adds no row
  // The left header gets its own 12-point font.
  EXPECT_EQ(t1.FormatAt(4, 1).font.size, 12);
  // Rows 1 to 4 hold annotation lines and row 5 is blank, so the table starts on row 6.
  EXPECT_EQ(Shown(t1, 6, 3), "Var G");  // after one blank row
}

// Formatted annotations (the default) are wrapped in a FONT tag and handed to CopyHtmlToClipboard.
// Only the one non-empty annotation produces an entry.
TEST(ExcelTableLayout, FormattedAnnotationsGoThroughTheClipboard) {
  const std::string annotations = R"(<Annotations><Annotation Position="TitleHeader" Text="&lt;b&gt;Q1&lt;/b&gt;"/></Annotations>)";
  auto render = RenderExcel(Table(kTwo, kTop, annotations));
  ASSERT_EQ(render->exporter.clipboard().size(), 1u);
  EXPECT_EQ(com::Narrow(render->exporter.clipboard()[0]), "<FONT FACE = \"Arial\"SIZE = 3><b>Q1</b></FONT>");
}

// With no tables, no sheet is added or renamed, but the document's locale is still passed to the
// exporter.
TEST(ExcelTableLayout, ADocumentWithoutTablesLeavesTheWorkbookAsItWas) {
  auto render = RenderExcel("<Document LocaleId=\"1031\"><Tables/></Document>");
  ASSERT_EQ(render->book->worksheet_count(), 1u);
  EXPECT_EQ(render->book->worksheet(0).name(), "Sheet1");
  // 1031 comes from the document's LocaleId, not the fake's default of 2048.
  EXPECT_EQ(render->exporter.lcid(), 1031);
}

TEST(ExcelTableLayout, RenderErrorsRepeatTheirSourceBeforeTheirText) {
  office::spreadsheet::Workbook book;
  FakeExportCallbacks exporter;
  excel::ExcelEnvironment env;
  env.workbook = &book;
  // Returns "source | description" for a ScriptError with number 0x80040000. When nothing is
  // thrown it returns "no error", so a missing exception fails as a string mismatch.
  const auto error_of = [](const std::function<void()>& run) {
    try {
      run();
    } catch (const script::ScriptError& e) {
      EXPECT_EQ(e.number(), static_cast<std::int32_t>(0x80040000));
      return com::Narrow(e.source()) + " | " + com::Narrow(e.description());
    }
    return std::string("no error");
  };
  // The check is made in the constructor: settings without ChartCategoryElements fail before any
  // rendering.
  EXPECT_EQ(error_of([&] { excel::TableRenderer(u"<properties/>", exporter, env); }),
            "CRenderTable.Initialize | CRenderTable.Initialize: Missing property 'ChartCategoryElements'");
  (void)book.AddWorksheet("Sheet1");
  // The same workbook RenderExcel builds: a single Sheet1 and the default settings.
  excel::TableRenderer renderer(ExcelProperties(), exporter, env);
  // Unterminated XML fails while loading; the parser's own message follows the prefix.
  EXPECT_THAT(error_of([&] { renderer.Render(u"<Document><Tables>"); }),
              ::testing::StartsWith("CRenderTable.Render | CRenderTable.Render: Failed to load table XML: "));
  // Another root is no report: an error, and the workbook as it was.
  EXPECT_EQ(error_of([&] { renderer.Render(u"<Foo><Tables><Table/></Tables></Foo>"); }),
            "CRenderTable.Render | CRenderTable.Render: Failed to load table XML: the root element is not Document");
  // The failed renders neither added nor renamed any sheet.
  EXPECT_EQ(book.worksheet_count(), 1u);
  EXPECT_EQ(book.worksheet(0).name(), "Sheet1");
  // A heading naming no variable: the table is abandoned and its error
  // raised once the tables are done.
  std::string xml = Table(kTwo, kTop);
  // The top axis heading (18 characters) now names Nope, a sub axis no Axis element defines.
  xml.replace(xml.find("<Heading Name=\"G\"/>"), 18, "<Heading Name=\"Nope\"/>");
  EXPECT_EQ(error_of([&] { renderer.Render(com::Widen(xml)); }),
            "CRenderTable.PopulateAxes | CRenderTable.PopulateAxes: Failed to find sub axis Nope");
}

}  // namespace
}  // namespace tabulyx::testing
