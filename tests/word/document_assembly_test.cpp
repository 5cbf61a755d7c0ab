// The document around the tables: the title, the places the renderer
// writes at (made when a template lacks them), page breaks between tables,
// the display options, the filled table of contents, and reports that
// cannot be read.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "tests/excel/charts/chart_fixture.h"
#include "tests/word/table_view_fixture.h"
#include "tests/word/word_render_fixture.h"

namespace tabulyx::testing {
namespace {

namespace wp = office::wordprocessing;
using wp::testing::LocalPath;
using wp::testing::SavedDocx;

// Two small tables, each with a left header annotation naming it.
std::string TwoTables() {
  std::string one = TablesXml({.side = {kSideA}, .top = {kTopG}});
  const auto annotate = [](std::string table, const std::string& title) {
    const std::string anchor = "</Axes>";
    table.insert(table.find(anchor) + anchor.size(),
                 "<Annotations><Annotation Position=\"LeftHeader\" Text=\"" + title +
                     "\"/><Annotation Position=\"TitleHeader\" Text=\"\"/></Annotations>");
    return table;
  };
  const std::string first = annotate(one, "First &lt;b&gt;table&lt;/b&gt;");
  const std::string second = annotate(one, "Second table");
  const auto table_of = [](const std::string& document) {
    const size_t from = document.find("<Table ");
    return document.substr(from, document.find("</Tables>") - from);
  };
  return "<Document Description=\"All regions\"><DataSet Description=\"&lt;b&gt;Customer survey&lt;/b&gt;\"/>"
         "<Tables>" +
         table_of(first) + table_of(second) + "</Tables></Document>";
}

size_t PageBreaks(const SavedDocx& saved) { return saved.Count("//w:br[@w:type='page']"); }

TEST(WordDocumentAssembly, TheTitleAndTheContentsOfTheTablesHeadings) {
  auto render = RenderWord(TwoTables());
  ASSERT_FALSE(render->error);
  const SavedDocx saved = render->Saved();
  const std::vector<std::string> texts = saved.ParagraphTexts();
  // The survey name and description in their styles, their mark-up gone.
  const auto names = StyleNames(saved);
  std::map<std::string, std::string> style_of;
  for (xml::Node p : saved.Select("/w:document/w:body/w:p")) {
    std::string text;
    for (xml::Node t : p.SelectNodes(LocalPath(".//w:t"))) text += t.TextUtf8();
    const xml::Node style = p.SelectSingleNode(LocalPath("w:pPr/w:pStyle"));
    if (!text.empty() && style) style_of[text] = names.at(wp::testing::WordAttribute(style, "val"));
  }
  EXPECT_EQ(style_of["Customer survey"], "Survey Name");
  EXPECT_EQ(style_of["All regions"], "Survey Description");
  // The contents list the left headers, linked to them, filled already.
  std::vector<std::string> entries;
  for (xml::Node link : saved.Select("//w:hyperlink")) entries.push_back(link.TextUtf8());
  EXPECT_EQ(entries, (std::vector<std::string>{"First table", "Second table"}));
  EXPECT_EQ(saved.Count("//w:instrText[contains(., 'TOC')]"), 1u);
  // One page break between the two tables, besides the template's two.
  EXPECT_EQ(PageBreaks(saved), 3u);
}

TEST(WordDocumentAssembly, PageBreaksAndDisplayOptions) {
  struct Case {
    Settings settings;
    size_t tables;    // data tables (2 x 2 values; annotation lines excluded)
    size_t breaks;    // the template's two included
    bool contents;
  } cases[] = {
      {{{"PrintingPageBreak", "0"}}, 2, 2, true},
      {{{"DisplayOption", "table only"}}, 2, 3, true},
      // Exactly "Chart Only": no table and no contents.
      {{{"DisplayOption", "Chart Only"}, {"ChartType", "No Chart"}}, 0, 3, false},
      // In other letter case only charts are written, but the contents are.
      {{{"DisplayOption", "chart only"}, {"ChartType", "No Chart"}}, 0, 3, true},
      // Neither tables nor charts; the breaks stay.
      {{{"DisplayOption", "Charts"}}, 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.settings));
    auto render = RenderWord(TwoTables(), {.settings = c.settings});
    const SavedDocx saved = render->Saved();
    size_t tables = 0;
    for (const TableView& t : Tables(saved)) tables += t.size() == 4 ? 1 : 0;
    EXPECT_EQ(tables, c.tables);
    EXPECT_EQ(PageBreaks(saved), c.breaks);
    EXPECT_EQ(saved.Count("//w:hyperlink") > 0, c.contents && c.tables > 0);
    EXPECT_EQ(saved.Count("//w:instrText[contains(., 'TOC')]"), c.contents ? 1u : 0u);
  }
}

TEST(WordDocumentAssembly, AReportWithoutTablesHasItsTitlePageAndEmptyContents) {
  auto render = RenderWord("<Document Description=\"Notes\"><DataSet Description=\"Survey\"/><Tables/></Document>");
  ASSERT_FALSE(render->error);
  const SavedDocx saved = render->Saved();
  const std::vector<std::string> texts = saved.ParagraphTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Survey"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Notes"), texts.end());
  EXPECT_TRUE(Tables(saved).empty()) << "the merged-cell probe leaves no table behind";
  EXPECT_NE(std::find(texts.begin(), texts.end(), wp::kNoContentsEntries), texts.end());
}

// A template of its own, without the places the renderer writes at: they
// are made, the title at the top, the contents after it and the insertion
// point at the end.
TEST(WordDocumentAssembly, ATemplateWithoutBookmarksGetsThem) {
  for (bool contents : {true, false}) {
    SCOPED_TRACE(contents);
    wp::Document blank;
    ASSERT_TRUE(blank.selection().TypeText("Cover").ok());
    std::string bytes;
    ASSERT_TRUE(wp::DocxBytes(blank, bytes).ok());
    auto render = RenderWord(TwoTables(), {.settings = {{"CreateTableOfContents", contents ? "-1" : "0"}},
                                           .template_bytes = bytes});
    ASSERT_FALSE(render->error);
    wp::Document& doc = render->doc();
    EXPECT_TRUE(doc.BookmarkExists("SurveyTitle"));
    EXPECT_TRUE(doc.BookmarkExists("Export"));
    EXPECT_EQ(doc.BookmarkExists("ContentsPage"), contents);
    const SavedDocx saved = render->Saved();
    const std::vector<std::string> texts = saved.ParagraphTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Customer survey") << "the title at the first line";
    // The template has no table styles: everything falls back to "Normal".
    size_t tables = 0;
    for (const TableView& t : Tables(saved)) {
      if (t.size() != 4) continue;
      ++tables;
      EXPECT_EQ(t[2][2].styles, std::vector<std::string>{"Normal"});
    }
    EXPECT_EQ(tables, 2u);
    EXPECT_EQ(saved.Count("//w:instrText[contains(., 'TOC')]"), contents ? 1u : 0u);
  }
}

TEST(WordDocumentAssembly, AReportThatCannotBeReadFailsTheRender) {
  struct Case {
    const char* what;
    std::string xml;
    const char* reason;
  } cases[] = {
      {"not XML", TwoTables().substr(0, 200), "Failed to load table XML: "},
      {"another root", "<Report><Tables/></Report>", "the root element is not Document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto render = RenderWord(c.xml);
    ASSERT_TRUE(render->error);
    EXPECT_EQ(render->error->source(), u"CDocument.RenderTables");
    EXPECT_NE(com::Narrow(render->error->description()).find(c.reason), std::string::npos)
        << com::Narrow(render->error->description());
  }
}

TEST(WordDocumentAssembly, TheReportLocaleReachesTheExportObject) {
  auto render = RenderWord("<Document LocaleId=\"1031\"><Tables/></Document>");
  EXPECT_EQ(render->exporter.lcid(), 1031);
  render = RenderWord("<Document LocaleId=\"German\"><Tables/></Document>");
  EXPECT_FALSE(render->error) << "a locale that is no number leaves the export's";
  EXPECT_EQ(render->exporter.lcid(), 2048);
}

}  // namespace
}  // namespace tabulyx::testing
