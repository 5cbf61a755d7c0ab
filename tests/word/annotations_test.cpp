// The annotation blocks around a table, and what the two Word-version
// strategies do differently: tables fitted and padded or not, annotations
// pasted as HTML or typed.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/bstr.h"
#include "tests/excel/charts/chart_fixture.h"
#include "tests/word/table_view_fixture.h"
#include "tests/word/word_render_fixture.h"
#include "word/clip_board.h"

namespace tabulyx::testing {
namespace {

namespace wp = office::wordprocessing;
using wp::testing::LocalPath;
using wp::testing::SavedDocx;

// The 2 x 2 table with these annotations (position, text) in its Annotations.
std::string Annotated(const std::vector<std::pair<std::string, std::string>>& annotations, bool with_list = true) {
  // Starts from the plain 2 x 2 table; with_list false returns it with no Annotations element at
  // all, which differs from a list whose texts are empty.
  std::string xml = TablesXml({.side = {kSideA}, .top = {kTopG}});
  if (!with_list) return xml;
  std::string list = "<Annotations>";
  for (const auto& [position, text] : annotations)
    list += "<Annotation Position=\"" + position + "\" Text=\"" + text + "\"/>";
  list += "</Annotations>";
  // 7 is the length of "</Axes>", so the list lands just after the Axes element closes.
  xml.insert(xml.find("</Axes>") + 7, list);
  return xml;
}

// The body's paragraphs outside tables with their style names.
std::vector<std::pair<std::string, std::string>> BodyParagraphs(const SavedDocx& saved) {
  // Only the body's direct paragraphs are read, so paragraphs inside the annotation side tables
  // and the data table are left out.
  const auto names = StyleNames(saved);
  std::vector<std::pair<std::string, std::string>> out;
  for (xml::Node p : saved.Select("/w:document/w:body/w:p")) {
    std::string text;
    // A w:br becomes "\n", so a footer typed with <br/> reads back as two lines joined by a
    // newline.
    for (xml::Node t : p.SelectNodes(LocalPath(".//w:t|.//w:br"))) text += t.IsElementNamed("br") ? "\n" : t.TextUtf8();
    const xml::Node style = p.SelectSingleNode(LocalPath("w:pPr/w:pStyle"));
    // A paragraph without w:pStyle gets an empty id; an id missing from the style names is kept as
    // the id itself.
    const std::string id = style ? wp::testing::WordAttribute(style, "val") : "";
    out.emplace_back(text, names.contains(id) ? names.at(id) : id);
  }
  return out;
}

bool HasParagraph(const SavedDocx& saved, const std::string& text, const std::string& style) {
  const auto paragraphs = BodyParagraphs(saved);
  // Text and style name must both match one paragraph exactly.
  return std::find(paragraphs.begin(), paragraphs.end(), std::pair{text, style}) != paragraphs.end();
}

TEST(WordAnnotations, TitleLinesAndSideLinesAroundTheTable) {
  // "&amp;amp;" decodes once as XML to "&amp;" and once more as HTML, so the footer reads "Acme &
  // Co.".
  auto render = RenderWord(Annotated({{"TitleHeader", "&lt;b&gt;Q1.&lt;/b&gt; Awareness"},
                                      {"LeftHeader", "Base: all"},
                                      {"RightHeader", "Weighted"},
                                      {"TitleFooter", "Cell contents:&lt;br/&gt;Count"},
                                      {"CenterFooter", "Acme &amp;amp; Co."}}));
  ASSERT_FALSE(render->error);
  const SavedDocx saved = render->Saved();
  // The title lines are plain paragraphs, their mark-up turned into formatting.
  EXPECT_TRUE(HasParagraph(saved, "Q1. Awareness", "Annotation TitleHeader"));
  // The bold from <b> sits on the run holding "Q1." alone, so exactly one such w:b is expected.
  EXPECT_EQ(saved.Count("//w:p[.//w:t='Q1.']/w:r[w:t='Q1.']/w:rPr/w:b"), 1u);
  EXPECT_TRUE(HasParagraph(saved, "Cell contents:\nCount", "Annotation TitleFooter"));
  // The side lines: borderless tables of three cells around the table.
  const std::vector<TableView> tables = Tables(saved);
  // The header block, the data table and the footer block, in document order.
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(Texts(tables[0][0]), (std::vector<std::string>{"Base: all", "", "Weighted"}));
  EXPECT_EQ(tables[0][0][0].styles, std::vector<std::string>{"Annotation LeftHeader"});
  EXPECT_EQ(tables[0][0][2].styles, std::vector<std::string>{"Annotation RightHeader"});
  // Two heading rows plus one row for each of the two side elements.
  EXPECT_EQ(tables[1].size(), 4u) << "the table between its blocks";
  EXPECT_EQ(Texts(tables[2][0]), (std::vector<std::string>{"", "Acme & Co.", ""}));
  EXPECT_EQ(tables[2][0][1].styles, std::vector<std::string>{"Annotation CenterFooter"});
  // The header block's first table has six border entries set to nil.
  EXPECT_EQ(saved.Count("/w:document/w:body/w:tbl[1]/w:tblPr/w:tblBorders/*[@w:val='nil']"), 6u);
  // Annotation texts went through the export object's clipboard.
  EXPECT_EQ(render->exporter.copied().size(), 5u);
}

TEST(WordAnnotations, EmptyOrMissingAnnotations) {
  // All empty (or mark-up alone): neither a title line nor a side line.
  auto empty = RenderWord(Annotated({{"TitleHeader", ""}, {"LeftHeader", "&lt;b&gt;&lt;/b&gt;"}, {"CenterHeader", ""},
                                     {"RightHeader", ""}, {"TitleFooter", ""},
                                     {"LeftFooter", ""}, {"CenterFooter", ""}, {"RightFooter", ""}}));
  std::vector<TableView> tables = Tables(empty->Saved());
  // Only the data table remains, and it keeps its four rows.
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].size(), 4u);
  // No Annotations at all: the blocks are kept, empty, as though written.
  auto missing = RenderWord(Annotated({}, false));
  const SavedDocx saved = missing->Saved();
  tables = Tables(saved);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(Texts(tables[0][0]), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(HasParagraph(saved, "", "Annotation TitleHeader"));
  EXPECT_TRUE(HasParagraph(saved, "", "Annotation TitleFooter"));
}

TEST(WordVersions, Word2000TablesFitTheirContentWithPaddingWord97TablesDoNot) {
  const std::string xml = TablesXml({.side = {kSideA}, .top = {kTopG}});
  // Annotations are off, so each document holds just the data table; only the version string
  // differs.
  auto word2000 = RenderWord(xml, {.settings = {{"DisplayAnnotations", "0"}}, .version = u"9.0"});
  auto word97 = RenderWord(xml, {.settings = {{"DisplayAnnotations", "0"}}, .version = u"8.0"});
  for (auto* render : {word2000.get(), word97.get()}) ASSERT_FALSE(render->error);
  const SavedDocx fitted = word2000->Saved();
  const SavedDocx plain = word97->Saved();
  // The left cell margin of 170 appears only in the "9.0" render; the "8.0" table has no cell
  // margins at all.
  EXPECT_EQ(fitted.Count("//w:tbl/w:tblPr/w:tblCellMar/w:left[@w:w='170']"), 1u);
  EXPECT_EQ(plain.Count("//w:tbl/w:tblPr/w:tblCellMar"), 0u);
  // Without fitting, the columns share the text width evenly.
  std::vector<std::string> widths;
  for (xml::Node col : plain.Select("//w:tbl/w:tblGrid/w:gridCol")) widths.push_back(wp::testing::WordAttribute(col, "w"));
  ASSERT_EQ(widths.size(), 4u);
  // All four grid widths equal the first one.
  EXPECT_EQ(std::count(widths.begin(), widths.end(), widths[0]), 4);
  // Both write the same cells.
  EXPECT_EQ(Tables(fitted)[0][2][2].text, Tables(plain)[0][2][2].text);
}

TEST(WordVersions, WithoutAnExportObjectWord97TypesAnnotationsAndWord2000PastesThemItself) {
  const std::string xml = Annotated({{"TitleHeader", "&lt;b&gt;Q1&lt;/b&gt;"}});
  // With no export object, "8.0" types the text as it stands, so the tags stay literal, while
  // "16.0" pastes it, turning <b> into formatting.
  auto typed = RenderWord(xml, {.version = u"8.0", .export_object = false});
  EXPECT_TRUE(HasParagraph(typed->Saved(), "<b>Q1</b>", "Annotation TitleHeader"));
  auto pasted = RenderWord(xml, {.version = u"16.0", .export_object = false});
  EXPECT_TRUE(HasParagraph(pasted->Saved(), "Q1", "Annotation TitleHeader"));
  EXPECT_TRUE(typed->exporter.copied().empty());
  EXPECT_TRUE(pasted->exporter.copied().empty());
}

TEST(WordClipBoard, ThePayloadsOffsetsPointAtTheHtmlAndTheFragmentMarkers) {
  // Builds the Windows HTML clipboard format, whose header names byte offsets into the payload.
  const std::string payload = word::ClipBoardPayload(u"Tot\u00e4l <b>x</b>");
  EXPECT_EQ(payload.rfind("Version:1.0\r\nStartHTML:", 0), 0u);
  const auto number = [&](const std::string& field) {
    const size_t at = payload.find(field + ":");
    // Each field is its name, a colon, ten digits and "\r\n": digits start at name length + 1, and
    // the line break at name length + 11.
    EXPECT_EQ(payload.substr(at + field.size() + 11, 2), "\r\n") << field << ": ten digits";
    return std::stoul(payload.substr(at + field.size() + 1, 10));
  };
  EXPECT_EQ(payload.substr(number("StartHTML"), 12), "<HTML><BODY>");
  // Offsets count bytes, so EndHTML is the payload's full length.
  EXPECT_EQ(number("EndHTML"), payload.size());
  EXPECT_EQ(payload.substr(number("StartFragment"), 21), "<!--StartFragment -->");
  EXPECT_EQ(payload.substr(number("EndFragment"), 19), "<!--EndFragment -->");
  // The fragment lies between the 21-character start marker and EndFragment; "ä" appears as the
  // two UTF-8 bytes C3 A4, so the offsets count bytes, not characters.
  EXPECT_EQ(payload.substr(number("StartFragment") + 21, number("EndFragment") - number("StartFragment") - 21),
            "Tot\xC3\xA4l <b>x</b>");
}

}  // namespace
}  // namespace tabulyx::testing
