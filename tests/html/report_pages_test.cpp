// The pages of an HTML export by layout: which files, and what stands
// around each grid (title, contents, annotations, breaks, links).
#include "html/report_pages.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "document/loader.h"
#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::html {
namespace {

// A report of `tables` tables named T1, T2 and so on, each with a description whose escaped text
// is bold mark-up, one filter with a description, one with only an expression, and a base of 100;
// only the first table carries the given annotations.
std::u16string Report(int tables, const std::u16string& first_annotations = u"") {
  std::u16string xml = u"<Document Description=\"Desc\"><DataSet Description=\"Survey\"/><Tables>";
  for (int i = 1; i <= tables; ++i) {
    std::u16string n = com::Widen(std::to_string(i));
    xml += u"<Table Name=\"T" + n + u"\" Description=\"&lt;b&gt;Table " + n + u"&lt;/b&gt;\" Base=\"100\">";
    xml += u"<Filters><Filter Description=\"Women\"/><Filter Expression=\"age &gt; 18\"/></Filters>";
    if (i == 1) xml += first_annotations;
    xml += u"</Table>";
  }
  return xml + u"</Tables></Document>";
}

// Eight annotations: the four header positions hold the given texts and the four footers are
// empty.
std::u16string Annotations(const std::u16string& title, const std::u16string& left, const std::u16string& centre,
                           const std::u16string& right) {
  std::u16string out = u"<Annotations>";
  const std::u16string positions[] = {u"TitleHeader", u"LeftHeader", u"CenterHeader", u"RightHeader",
                                      u"TitleFooter", u"LeftFooter", u"CenterFooter", u"RightFooter"};
  const std::u16string texts[] = {title, left, centre, right, u"", u"", u"", u""};
  for (int i = 0; i < 8; ++i) out += u"<Annotation Position=\"" + positions[i] + u"\" Text=\"" + texts[i] + u"\"/>";
  return out + u"</Annotations>";
}

class ReportPagesTest : public ::testing::Test {
 protected:
  ReportPagesTest() {
    settings_.indent_output = false;
    // The space in the file name lets the tests see where paths are escaped as %20 and where not.
    settings_.destination = dir_.WFile("my report.htm");
    // The fake grid writes an empty table of class Grid whose id is the table's name, so tests can
    // find each table's grid.
    services_.write_grid = [](const document::Table& table, PageWriter& w) -> HtmlStatus {
      w.StartElement("table");
      w.Attribute("class", std::u16string_view(u"Grid"));
      w.Attribute("id", table.name);
      w.EndElement("table");
      return std::nullopt;
    };
    // Gives S followed by the id, so the page shows which string it asked for.
    services_.load_string = [](std::uint32_t id) { return u"S" + com::Widen(std::to_string(id)); };
  }

  // Renders into a string and parses it.
  xml::Document RenderToDocument(const std::u16string& report) {
    // Writes to a string target, with an empty path and a page pointer, then parses the page,
    // which fails the test unless the output is well-formed.
    auto loaded = document::LoadDocument(report);
    EXPECT_TRUE(loaded.document);
    std::u16string page;
    EXPECT_FALSE(WriteReport(*loaded.document, settings_, services_, PageTarget{u"", &page}));
    xml::Document doc;
    EXPECT_TRUE(doc.Load(page)) << com::Narrow(page);
    return doc;
  }
  size_t Count(const xml::Document& doc, const char* xpath) { return doc.SelectNodes(xpath).size(); }

  testing::TempDir dir_;
  RenderSettings settings_;
  ReportPagesServices services_;
};

// With one table and otherwise default settings there is no rule and no contents; the survey name
// comes from the DataSet description, the top link's text is the string loaded for id 371, and the
// style sheet is embedded in the head.
TEST_F(ReportPagesTest, SingleDocumentWithOneTableHasNoContentsAndNoRule) {
  xml::Document doc = RenderToDocument(Report(1));
  EXPECT_EQ(Count(doc, "//table[@class='Grid']"), 1u);
  EXPECT_EQ(Count(doc, "//HR"), 0u);
  EXPECT_EQ(Count(doc, "//td[@class='TableOfContentsTitle']"), 0u);
  EXPECT_EQ(doc.SelectSingleNode("//H1[@class='SurveyName']").Text(), u"Survey");
  EXPECT_EQ(doc.SelectSingleNode("//A[@class='TopLink']").Text(), u"S371");
  EXPECT_TRUE(doc.SelectSingleNode("/html/head/style[@type='text/css']"));
}

TEST_F(ReportPagesTest, SingleDocumentWithContentsPutsABreakAndRuleBeforeEveryTable) {
  xml::Document doc = RenderToDocument(Report(3));
  // Three tables: each is preceded by a page-break paragraph and a rule, and the contents have
  // four title cells.
  EXPECT_EQ(Count(doc, "//HR"), 3u);
  EXPECT_EQ(Count(doc, "//P[@style='page-break-before: always']"), 3u);
  EXPECT_EQ(Count(doc, "//td[@class='TableOfContentsTitle']"), 4u);
  // Contents rows: number and description link to the anchor; filters joined with AND.
  EXPECT_EQ(doc.SelectSingleNode("(//td[@class='TableOfContents'])[1]/A/@HREF").Text(), u"#T1");
  EXPECT_EQ(doc.SelectSingleNode("(//td[@class='TableOfContents'])[2]/A/b").Text(), u"Table 1");
  // The filter with no description shows its expression, which the loader has unescaped to age >
  // 18.
  EXPECT_EQ(doc.SelectSingleNode("(//td[@class='TableOfContents'])[3]").Text(), u"Women ANDage > 18");
  EXPECT_EQ(doc.SelectSingleNode("(//td[@class='TableOfContents'])[4]").Text(), u"100");
}

// Without contents the first table gets no rule, and without printing page breaks no P elements
// are written at all.
TEST_F(ReportPagesTest, WithoutContentsOnlyLaterTablesGetARule) {
  settings_.include_toc = false;
  settings_.printing_page_break = false;
  xml::Document doc = RenderToDocument(Report(3));
  EXPECT_EQ(Count(doc, "//HR"), 2u);
  EXPECT_EQ(Count(doc, "//P"), 0u);
}

// Only a centre text gives a centre cell alone; left and right give no centre cell; centre with
// right adds a left cell though its text is empty; a title gives only the title cell; the empty
// footers give no cells.
TEST_F(ReportPagesTest, AnnotationRowsHoldOnlyTheCellsThatAreNeeded) {
  struct Case {
    std::u16string title, left, centre, right;
    std::vector<std::string> cells;
  } cases[] = {
      {u"", u"", u"C", u"", {"Annotation CenterHeader"}},
      {u"", u"L", u"", u"R", {"Annotation LeftHeader", "Annotation RightHeader"}},
      {u"", u"", u"C", u"R", {"Annotation LeftHeader", "Annotation CenterHeader", "Annotation RightHeader"}},
      {u"T", u"", u"", u"", {"Annotation TitleHeader"}},
  };
  for (const auto& c : cases) {
    xml::Document doc = RenderToDocument(Report(1, Annotations(c.title, c.left, c.centre, c.right)));
    std::vector<std::string> cells;
    for (xml::Node td : doc.SelectNodes("//td[starts-with(@class, 'Annotation ')]"))
      cells.push_back(com::Narrow(td.AttributeOr("class")));
    EXPECT_EQ(cells, c.cells);
  }
}

TEST_F(ReportPagesTest, ChartOnlyWritesNoGridAndNoAnnotations) {
  // 3 is the value the settings map chart only to.
  settings_.display_option = 3;
  xml::Document doc = RenderToDocument(Report(1, Annotations(u"T", u"", u"", u"")));
  EXPECT_EQ(Count(doc, "//table[@class='Grid']"), 0u);
  EXPECT_EQ(Count(doc, "//td[starts-with(@class, 'Annotation ')]"), 0u);
}

TEST_F(ReportPagesTest, TableNamesNeverLeadPagesOutOfTheFilesFolder) {
  settings_.layout_style = 1;
  std::u16string report = Report(1);
  const size_t at = report.find(u"Name=\"T1\"");
  // Replaces the nine characters Name="T1" with a name holding ../ steps and a backslash.
  report.replace(at, 9, u"Name=\"../../x\\y\"");
  auto loaded = document::LoadDocument(report);
  ASSERT_FALSE(WriteReport(*loaded.document, settings_, services_, PageTarget{dir_.WFile("my report.htm"), nullptr}));
  // Each slash and backslash becomes an underscore, so the page stays in the files folder, and the
  // contents link below uses the same name.
  EXPECT_TRUE(std::filesystem::exists(dir_.File("my report_files/.._.._x_y.htm")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("../x\\y.htm")));
  xml::Document main;
  ASSERT_TRUE(main.LoadUtf8(testing::ReadBytes(dir_.File("my report.htm"))));
  EXPECT_EQ(main.SelectSingleNode("(//td[@class='TableOfContents'])[1]/A/@HREF").Text(),
            u"my report_files/.._.._x_y.htm");
}

TEST_F(ReportPagesTest, ContentsLayoutWritesAPagePerTableInTheFilesFolder) {
  // Page per table: the main page holds the contents and each table goes to
  // <stem>_files/<name>.htm.
  settings_.layout_style = 1;
  auto loaded = document::LoadDocument(Report(2));
  ASSERT_FALSE(WriteReport(*loaded.document, settings_, services_, PageTarget{dir_.WFile("my report.htm"), nullptr}));
  const std::string folder = dir_.File("my report_files");
  EXPECT_TRUE(std::filesystem::exists(folder + "/T1.htm"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/T2.htm"));
  xml::Document main;
  ASSERT_TRUE(main.LoadUtf8(testing::ReadBytes(dir_.File("my report.htm"))));
  // The link from the main page keeps the space in the folder name unescaped.
  EXPECT_EQ(main.SelectSingleNode("(//td[@class='TableOfContents'])[1]/A/@HREF").Text(), u"my report_files/T1.htm");
  xml::Document page;
  ASSERT_TRUE(page.LoadUtf8(testing::ReadBytes(folder + "/T1.htm")));
  EXPECT_TRUE(page.SelectSingleNode("//table[@class='Grid' and @id='T1']"));
  // Table pages are one folder down, so the logo's path steps up one folder.
  EXPECT_EQ(page.SelectSingleNode("//img[@class='TableLogo']/@src").Text(), u"../logo.png");
}

// The files folder goes into the output's folder; one that has gone (or
// never was) is not made again behind the user's back.
TEST_F(ReportPagesTest, AFilesFolderWhoseFolderHasGoneIsNotMade) {
  settings_.layout_style = 1;
  settings_.destination = dir_.WFile("gone/report.htm");
  auto loaded = document::LoadDocument(Report(2));
  std::u16string page;
  // The target is a string, yet the files folder still follows the destination in the settings,
  // whose folder does not exist.
  auto failure = WriteReport(*loaded.document, settings_, services_, PageTarget{u"", &page});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, kMsgCannotCreateFolder);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("gone")));
}

TEST_F(ReportPagesTest, FramesLayoutWritesTheFramesetContentsPageAndTablePages) {
  settings_.layout_style = 2;
  settings_.embed_css = false;
  settings_.css_location = u"Tabulyx Default.css";
  auto loaded = document::LoadDocument(Report(2));
  ASSERT_FALSE(WriteReport(*loaded.document, settings_, services_, PageTarget{dir_.WFile("my report.htm"), nullptr}));
  xml::Document frameset;
  ASSERT_TRUE(frameset.LoadUtf8(testing::ReadBytes(dir_.File("my report.htm"))));
  // In the frameset the contents frame and the no-frames link have the space escaped as %20, while
  // the first table's frame does not.
  EXPECT_EQ(frameset.SelectSingleNode("//frame[1]/@src").Text(), u"my%20report_files/ContentsPage.htm");
  EXPECT_EQ(frameset.SelectSingleNode("//frame[2]/@src").Text(), u"my report_files/T1.htm");
  EXPECT_EQ(frameset.SelectSingleNode("//noframes/A/@href").Text(), u"my%20report_files/ContentsPage.htm");
  xml::Document contents;
  ASSERT_TRUE(contents.LoadUtf8(testing::ReadBytes(dir_.File("my report_files/ContentsPage.htm"))));
  // Inside the files folder the contents link by bare file name and open pages in the frame named
  // Table; the style sheet is reached one folder up, with its space escaped.
  EXPECT_EQ(contents.SelectSingleNode("(//td[@class='TableOfContents'])[1]/A/@HREF").Text(), u"T1.htm");
  EXPECT_EQ(contents.SelectSingleNode("(//td[@class='TableOfContents'])[1]/A/@TARGET").Text(), u"Table");
  EXPECT_EQ(contents.SelectSingleNode("//link/@href").Text(), u"../Tabulyx%20Default.css");
  EXPECT_TRUE(std::filesystem::exists(dir_.File("my report_files/T2.htm")));
}

TEST_F(ReportPagesTest, OneNamedTableOrItsMessage) {
  // Only the named table's grid is written; a name no table has fails with kMsgMissingTable and
  // the name as its insert.
  settings_.table_name = u"T2";
  xml::Document doc = RenderToDocument(Report(3));
  EXPECT_EQ(Count(doc, "//table[@class='Grid']"), 1u);
  EXPECT_TRUE(doc.SelectSingleNode("//table[@id='T2']"));
  settings_.table_name = u"Nope";
  auto loaded = document::LoadDocument(Report(1));
  std::u16string page;
  auto failure = WriteReport(*loaded.document, settings_, services_, PageTarget{u"", &page});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, kMsgMissingTable);
  EXPECT_EQ(failure->inserts, framework::Inserts{u"Nope"});
}

TEST_F(ReportPagesTest, BodyOnlyHasNoSkeleton) {
  settings_.output_body_only = true;
  auto loaded = document::LoadDocument(Report(1));
  std::u16string page;
  ASSERT_FALSE(WriteReport(*loaded.document, settings_, services_, PageTarget{u"", &page}));
  EXPECT_EQ(page.find(u"<html"), std::u16string::npos);
  // rfind from position 0 checks that the page starts with the top anchor.
  EXPECT_EQ(page.rfind(u"<A NAME=\"Top\"></A>", 0), 0u) << com::Narrow(page);
}

TEST_F(ReportPagesTest, AnUnwritableOutputFileIsReportedWithItsPath) {
  // A folder in the place of the output file makes opening it fail.
  std::filesystem::create_directory(dir_.File("taken.htm"));
  auto loaded = document::LoadDocument(Report(1));
  auto failure = WriteReport(*loaded.document, settings_, services_, PageTarget{dir_.WFile("taken.htm"), nullptr});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, kMsgCannotCreateOutput);
  EXPECT_EQ(failure->inserts, framework::Inserts{dir_.WFile("taken.htm")});
}

// A page that does not fit on the disk (here: past a file size limit) names
// its file, and leaves nothing where the page was to go.
TEST_F(ReportPagesTest, AFileThatCannotTakeThePageIsNamed) {
  // 400 tables make a page far larger than the 16 KiB limit set below.
  auto loaded = document::LoadDocument(Report(400));
  ASSERT_TRUE(loaded.document);
  // With SIGXFSZ ignored, a write past the file size limit fails instead of ending the process.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the handler are put back before the assertions that follow, so a failed check
  // does not leave them set for later tests.
  auto failure = WriteReport(*loaded.document, settings_, services_, PageTarget{dir_.WFile("big.htm"), nullptr});
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, kMsgCannotCreateOutput);
  EXPECT_EQ(failure->inserts, framework::Inserts{dir_.WFile("big.htm")});
  // No partial file is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("big.htm")));
}

TEST(FilesFolderTest, NameAndPathFollowTheDestination) {
  // The folder name is the destination's stem plus _files, next to the destination; EscapeSpaces
  // turns each space into %20.
  FilesFolder f = FilesFolderOf(u"/out/my report.htm");
  EXPECT_EQ(f.name, u"my report_files");
  EXPECT_EQ(f.path, u"/out/my report_files");
  EXPECT_EQ(EscapeSpaces(u"a b c"), u"a%20b%20c");
}

}  // namespace
}  // namespace tabulyx::html
