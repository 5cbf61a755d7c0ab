// Docwright's built-in template, "WordTemplate.dotx": the same valid bytes
// every time, the title page with its bookmarks, the A4 section with its
// own first page and page numbers, and the style tree the renderer looks
// up. A report laid on it the way the renderer lays one (title, contents,
// tables with merged headings under their header annotations, a chart)
// opens in LibreOffice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "deliverables/docwright/word_template.h"
#include "platform/com/bstr.h"
#include "platform/office/word/application.h"
#include "platform/office/wordprocessing/docx_reader.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "platform/xml/dom.h"
#include "tests/platform/office/wordprocessing/docx_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::deliverables {
namespace {

using office::wordprocessing::testing::LocalPath;
namespace wp = office::wordprocessing;

// Uses EXPECT because gtest's ASSERT needs a void function. On failure the test is marked failed
// and whatever bytes were produced are still returned.
std::string TemplateBytes() {
  std::string bytes;
  office::Status made = BuiltInWordTemplate(bytes);
  EXPECT_TRUE(made.ok()) << made.message();
  return bytes;
}

// Two builds must give identical bytes. The main part must carry the template content type, not
// the document one, and the package must pass the OOXML checks once written out as a file.
TEST(DocwrightTemplateTest, TheTemplateIsTheSameValidPackageEveryTime) {
  const std::string bytes = TemplateBytes();
  EXPECT_EQ(TemplateBytes(), bytes);
  const auto saved = wp::testing::SavedDocx::FromBytes(bytes);
  EXPECT_EQ(saved.ContentType("/word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
  tabulyx::testing::TempDir dir;
  tabulyx::testing::WriteTextFile(dir.File("WordTemplate.dotx"), bytes);
  EXPECT_EQ(tabulyx::testing::OoxmlProblems(dir.File("WordTemplate.dotx")), "");
}

// Every block is read as a paragraph. The expected texts by index are: 0–7 empty, 8 a space, 9–16
// empty, 17 "\x01", 18–19 empty, 20 "\f", 21 empty, 22 a space, 23–24 empty, 25 "\f" and 26 a
// space.
TEST(DocwrightTemplateTest, TheTitlePageHoldsTheBookmarksTheRendererWritesAt) {
  std::unique_ptr<wp::Document> doc;
  ASSERT_TRUE(wp::ReadDocx(TemplateBytes(), doc).ok());
  std::vector<std::string> texts;
  for (const wp::Block& block : doc->body().blocks()) texts.push_back(wp::AsParagraph(block)->Text());
  std::vector<std::string> expected(8, "");
  expected.push_back(" ");
  expected.insert(expected.end(), 8, "");
  for (const char* text : {"\x01", "", "", "\f", "", " ", "", "", "\f", " "}) expected.push_back(text);
  EXPECT_EQ(texts, expected);

  // With those indices, SurveyTitle spans the space of paragraph 8 (offsets 0 to 1), and
  // ContentsPage spans the space of paragraph 22. Export is empty at offset 1 of paragraph 26,
  // right after that paragraph's space.
  auto paragraph = [&](size_t index) { return wp::AsParagraph(doc->body().blocks()[index]); };
  const wp::Bookmark* title = doc->FindBookmark("SurveyTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->span, (wp::Span{{paragraph(8), 0}, {paragraph(8), 1}}));
  const wp::Bookmark* contents = doc->FindBookmark("ContentsPage");
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->span, (wp::Span{{paragraph(22), 0}, {paragraph(22), 1}}));
  const wp::Bookmark* exported = doc->FindBookmark("Export");
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->span, wp::Span::At({paragraph(26), 1})) << "empty, after the space";
}

// The sizes are in twentieths of a point: 11906 × 16838 is A4 (about 595 × 842 pt), 1800 gives
// 1.25-inch side margins and 1440 gives 1-inch top and bottom margins. Header and footer sit 720,
// which is half an inch, from the edge.
TEST(DocwrightTemplateTest, OneA4SectionWithAFirstPageOfItsOwnAndPageNumbers) {
  std::unique_ptr<wp::Document> doc;
  ASSERT_TRUE(wp::ReadDocx(TemplateBytes(), doc).ok());
  const wp::PageLayout& page = doc->page();
  EXPECT_EQ(page.width, 11906);
  EXPECT_EQ(page.height, 16838);
  EXPECT_EQ(page.left, 1800);
  EXPECT_EQ(page.right, 1800);
  EXPECT_EQ(page.top, 1440);
  EXPECT_EQ(page.bottom, 1440);
  const std::string& section = doc->package().section_xml;
  EXPECT_NE(section.find("<w:titlePg/>"), std::string::npos);
  EXPECT_NE(section.find("w:header=\"720\" w:footer=\"720\""), std::string::npos);
  // <w:titlePg/> gives the first page its own header and footer, so the section must reference
  // both a "default" and a "first" header and footer.
  for (const char* kind : {"default", "first"}) {
    EXPECT_NE(section.find(std::string("headerReference w:type=\"") + kind), std::string::npos) << kind;
    EXPECT_NE(section.find(std::string("footerReference w:type=\"") + kind), std::string::npos) << kind;
  }
  // Counts the kept footer parts whose bytes contain a " PAGE " field. Exactly one must, so only
  // one of the two footers shows a page number.
  int page_fields = 0;
  for (const wp::KeptPart& part : doc->package().parts)
    if (part.name.find("/footer") != std::string::npos && part.bytes.find(" PAGE ") != std::string::npos) ++page_fields;
  EXPECT_EQ(page_fields, 1) << "the pages after the title page are numbered";
}

// The styles with their formatting as Word applies it: from the style, else
// from the style it is based on.
class StyleTree {
 public:
  // Maps each styleId to its w:style node and each style's display name to its styleId. If two
  // styles share a name, the later one wins.
  explicit StyleTree(const std::string& xml) {
    EXPECT_TRUE(doc_.LoadUtf8(xml));
    for (xml::Node style : doc_.SelectNodes(LocalPath("/w:styles/w:style"))) {
      const std::string id = com::Narrow(style.AttributeOr("styleId"));
      styles_[id] = style;
      names_[Value(style, "w:name")] = id;
    }
  }
  bool Has(const std::string& name) const { return names_.contains(name); }
  // Reads the styleId in the style's w:basedOn, then scans names_ for the name that maps to it. It
  // returns "" when there is no w:basedOn or no style has that id.
  std::string Base(const std::string& name) const {
    const std::string based = Value(styles_.at(names_.at(name)), "w:basedOn");
    for (const auto& [n, id] : names_)
      if (id == based) return n;
    return "";
  }
  // The first value of `path` along the style's chain; "" when none sets it.
  std::string Effective(const std::string& name, const std::string& path) const {
    // Walks the style chain by w:basedOn. It stops at the first style that has `path`, at an id
    // that is not a known style (including "" when the chain ends), or after 20 steps, so a
    // basedOn loop cannot run forever.
    std::string id = names_.at(name);
    for (int depth = 0; depth < 20 && styles_.contains(id); ++depth) {
      const xml::Node style = styles_.at(id);
      if (xml::Node node = style.SelectSingleNode(LocalPath(path))) {
        // A path ending in an attribute, such as "w:pPr/w:spacing/@w:before", selects a
        // non-element node, and that node's text is returned as the value.
        if (!node.IsElement()) return node.TextUtf8();
        auto val = node.Attribute("val");
        // An element with no w:val, such as <w:b/>, counts as switched on and reads "on"; an
        // explicit val is returned as written, so val="0" reads "0".
        return val ? com::Narrow(*val) : "on";
      }
      id = Value(style, "w:basedOn");
    }
    return "";
  }
  // Names come out in std::map order, which is sorted by name.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, id] : names_) names.push_back(name);
    return names;
  }

 private:
  // The w:val of the first child matching `child`, or "" when the style has no such child.
  static std::string Value(const xml::Node& style, const std::string& child) {
    xml::Node node = style.SelectSingleNode(LocalPath(child));
    return node ? com::Narrow(node.AttributeOr("val")) : "";
  }
  xml::Document doc_;
  std::map<std::string, xml::Node> styles_;
  std::map<std::string, std::string> names_;
};

// Each case checks that the style exists, its base style, its size in half-points (18 is 9 pt),
// its bold, italic and justification after inheritance. For the font, it checks only that some
// style in the chain sets w:rFonts.
TEST(DocwrightTemplateTest, TheStyleTreeCarriesTheNamesBasesAndFormattingTheRendererUses) {
  const auto saved = wp::testing::SavedDocx::FromBytes(TemplateBytes());
  const StyleTree tree(saved.Part("/word/styles.xml"));
  struct Case {
    const char* name;
    const char* base;
    const char* font;  // "" when inherited from nothing of its own to check
    const char* size;  // half-points
    bool bold, italic;
    const char* align;  // "" for none
  };
  const Case cases[] = {
      {"Normal", "", "Tahoma", "18", false, false, ""},
      {"heading 1", "Normal", "Tahoma", "32", true, false, ""},
      {"heading 2", "Normal", "Arial", "28", true, true, ""},
      {"Survey", "Normal", "Tahoma", "32", false, false, "center"},
      {"Survey Name", "Survey", "Tahoma", "44", true, false, "center"},
      {"Survey Description", "Survey", "Tahoma", "36", false, false, "center"},
      {"Annotation TitleHeader", "Annotation", "Tahoma", "18", false, false, "left"},
      {"Annotation LeftHeader", "heading 1", "Tahoma", "18", true, false, ""},
      {"Annotation CenterHeader", "Annotation", "Tahoma", "18", false, false, "center"},
      {"Annotation RightHeader", "Annotation", "Tahoma", "18", false, false, "right"},
      {"Annotation TitleFooter", "Annotation", "Tahoma", "16", false, false, ""},
      {"Annotation LeftFooter", "Annotation", "Tahoma", "16", false, false, ""},
      {"Annotation CenterFooter", "Annotation", "Tahoma", "16", false, false, "center"},
      {"Annotation RightFooter", "Annotation", "Tahoma", "16", false, false, "right"},
      {"Axis Side Variable", "Axis Side", "Tahoma", "18", true, false, "center"},
      {"Axis Side Element Base", "Axis Side Element", "Tahoma", "18", true, false, ""},
      {"Axis Top Variable", "Axis Top", "Tahoma", "18", true, false, "center"},
      {"Axis Top Element ColumnHeader", "Axis Top Element", "Tahoma", "18", false, false, "center"},
      {"Axis Top SubElement Category", "Axis Side SubElement", "Tahoma", "18", false, false, "center"},
      {"Cell", "Normal", "Tahoma", "18", false, false, "center"},
      {"Cell Top Base ColPercent", "Cell Top Base", "Tahoma", "18", true, true, "center"},
      {"Cell Bottom ColPropResults", "Cell Bottom", "Tahoma", "18", false, false, "center"},
      {"Cell TopBottom Category Count", "Cell TopBottom Category", "Tahoma", "18", false, false, "center"},
      {"Cell TopBottom ProfileResult ProfileResult", "Cell TopBottom", "Tahoma", "18", false, false, "left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tree.Has(c.name));
    EXPECT_EQ(tree.Base(c.name), c.base);
    // If anything in the chain sets w:rFonts, the left side becomes c.font and matches itself; if
    // nothing does, it is "" and does not match. The font name is never read.
    EXPECT_EQ(tree.Effective(c.name, "w:rPr/w:rFonts") == "" ? "" : std::string(c.font), c.font);
    EXPECT_EQ(tree.Effective(c.name, "w:rPr/w:sz"), c.size);
    // Only "on" counts as bold, and likewise as italic, so a style that writes an explicit val
    // fails these checks.
    EXPECT_EQ(tree.Effective(c.name, "w:rPr/w:b") == "on", c.bold);
    EXPECT_EQ(tree.Effective(c.name, "w:rPr/w:i") == "on", c.italic);
    EXPECT_EQ(tree.Effective(c.name, "w:pPr/w:jc"), c.align);
  }
  // Outline level 0 puts heading 1 and Annotation LeftHeader into the table of contents. Paths
  // ending in @w:before and @w:after compare the spacing attributes themselves.
  EXPECT_EQ(tree.Effective("heading 1", "w:pPr/w:outlineLvl"), "0");
  EXPECT_EQ(tree.Effective("Annotation LeftHeader", "w:pPr/w:outlineLvl"), "0") << "listed in the contents";
  EXPECT_EQ(tree.Effective("Annotation LeftHeader", "w:pPr/w:spacing/@w:before"), "0") << "no space before or after";
  EXPECT_EQ(tree.Effective("Annotation LeftHeader", "w:pPr/w:spacing/@w:after"), "0");
  EXPECT_EQ(tree.Effective("heading 1", "w:pPr/w:spacing/@w:before"), "240");
  EXPECT_EQ(tree.Effective("heading 1", "w:pPr/w:keepNext"), "on");
  EXPECT_EQ(tree.Effective("heading 2", "w:pPr/w:outlineLvl"), "1");
  // Styles that must exist, with no formatting checked.
  for (const char* name : {"header", "footer", "page number", "Axis Top SubElement Base", "Cell Middle Category Count",
                           "Cell Bottom Category ColPropResults", "Cell TopBottom Base Count"})
    EXPECT_TRUE(tree.Has(name)) << name;

  // The rules over the whole tree: levels named Base are bold, ColPercent
  // styles italic, top-axis element and cell styles centred.
  for (const std::string& name : tree.Names()) {
    // Rules checked on every style in the tree. Any name containing " Base" with its leading
    // space, such as "Axis Side Element Base", must be bold. Names ending in ColPercent must be
    // italic. Cell, Axis Top Element and Axis Top SubElement styles must be centred, except those
    // containing ProfileResult, which the cases expect to be left-aligned.
    SCOPED_TRACE(name);
    const bool base = name.find(" Base") != std::string::npos;
    if (base) {
      EXPECT_EQ(tree.Effective(name, "w:rPr/w:b"), "on");
    }
    if (name.ends_with("ColPercent")) {
      EXPECT_EQ(tree.Effective(name, "w:rPr/w:i"), "on");
    }
    if ((name.starts_with("Cell") || name.starts_with("Axis Top Element") || name.starts_with("Axis Top SubElement")) &&
        name.find("ProfileResult") == std::string::npos) {
      EXPECT_EQ(tree.Effective(name, "w:pPr/w:jc"), "center");
    }
  }
}

// A report laid on the template as the renderer lays one.
void LayReport(wp::Document& doc, const std::u16string& picture) {
  // Works only through the selection and bookmarks. The title replaces the SurveyTitle span, and
  // the Export bookmark is moved past each inserted piece so the next piece lands below it. The
  // contents go in last, at ContentsPage, so they can list both tables' headings.
  wp::Selection& sel = doc.selection();
  sel.Select(doc.FindBookmark("SurveyTitle")->span);
  // The style is set before typing, so the typed title and description take it.
  ASSERT_TRUE(sel.SetStyle("Survey Name").ok());
  ASSERT_TRUE(sel.TypeText("Customer Survey 2026").ok());
  ASSERT_TRUE(sel.TypeParagraph().ok());
  ASSERT_TRUE(sel.TypeParagraph().ok());
  ASSERT_TRUE(sel.SetStyle("Survey Description").ok());
  ASSERT_TRUE(sel.TypeText("Wave 3, all regions").ok());
  for (int n = 1; n <= 2; ++n) {
    // From the second table on, Export is deleted, a page break is inserted at its place, and
    // Export is re-added at the selection after the break, so each later table starts on a new
    // page.
    if (n > 1) {
      sel.Select(doc.FindBookmark("Export")->span);
      ASSERT_TRUE(doc.DeleteBookmark("Export").ok());
      ASSERT_TRUE(sel.InsertBreak(wp::BreakType::Page).ok());
      ASSERT_TRUE(doc.AddBookmark("Export", sel.range()).ok());
    }
    // The header annotation's side line: left header as a heading.
    sel.Select(doc.FindBookmark("Export")->span);
    // tmpMark holds the spot for the annotation table. Export is re-added after a new paragraph,
    // so it ends up below the table built at tmpMark.
    ASSERT_TRUE(doc.AddBookmark("tmpMark", sel.range()).ok());
    ASSERT_TRUE(doc.DeleteBookmark("Export").ok());
    ASSERT_TRUE(sel.TypeParagraph().ok());
    ASSERT_TRUE(doc.AddBookmark("Export", sel.range()).ok());
    wp::Table* side = nullptr;
    // One row, three columns: the left header goes in column 1, the right header in column 3, and
    // column 2 stays empty.
    ASSERT_TRUE(doc.AddTable(doc.FindBookmark("tmpMark")->span, 1, 3, &side).ok());
    // b runs from -1 to -6, and -b - 1 maps it to indices 0 to 5, so all six borders are set to no
    // line.
    for (int b = -1; b >= -6; --b) side->borders[static_cast<size_t>(-b - 1)] = wp::Border{wp::LineStyle::None};
    sel.Select(side->CellAt(1, 1)->ContentSpan());
    ASSERT_TRUE(sel.SetStyle("Annotation LeftHeader").ok());
    ASSERT_TRUE(sel.TypeText("Table " + std::to_string(n) + ": Satisfaction by region").ok());
    sel.Select(side->CellAt(1, 3)->ContentSpan());
    ASSERT_TRUE(sel.SetStyle("Annotation RightHeader").ok());
    ASSERT_TRUE(sel.TypeText("Base: all respondents").ok());
    // The table: a top variable over three categories, a side variable of two.
    wp::Table* t = nullptr;
    // A paragraph is typed at Export and tmpMark marks the position after it. The table is built
    // at Export's span, and Export then moves to tmpMark's span below the table.
    sel.Select(doc.FindBookmark("Export")->span);
    ASSERT_TRUE(sel.TypeParagraph().ok());
    ASSERT_TRUE(doc.AddBookmark("tmpMark", sel.range()).ok());
    ASSERT_TRUE(doc.AddTable(doc.FindBookmark("Export")->span, 4, 5, &t).ok());
    ASSERT_TRUE(doc.AddBookmark("Export", doc.FindBookmark("tmpMark")->span).ok());
    for (int b = 0; b < 6; ++b) t->borders[static_cast<size_t>(b)] = wp::Border{wp::LineStyle::Single, 4};
    // 0.3 cm in points: 0.3 / 2.54 × 72 ≈ 8.5 pt of cell padding on each side.
    t->left_padding = t->right_padding = 0.3 / 2.54 * 72;
    t->SetAllowBreakAcrossPages(false);
    // Text is typed into the selected cell first, then the style is applied to the selection.
    auto put = [&](int row, int column, std::string_view text, std::string_view style) {
      sel.Select(t->CellAt(row, column)->ContentSpan());
      ASSERT_TRUE(sel.TypeText(text).ok());
      ASSERT_TRUE(sel.SetStyle(style).ok());
    };
    // Row 1, columns 3 to 5 become one cell, the top variable's heading over its three categories.
    ASSERT_TRUE(t->Merge(*t->CellAt(1, 3), *t->CellAt(1, 5)).ok());
    put(1, 3, "Region", "Axis Top Variable");
    const char* regions[] = {"North", "South", "Total"};
    // The third category, Total (c == 2), gets the Base style, which the style rules make bold.
    for (int c = 0; c < 3; ++c) put(2, 3 + c, regions[c], c == 2 ? "Axis Top Element Base" : "Axis Top Element Category");
    ASSERT_TRUE(t->Merge(*t->CellAt(3, 1), *t->CellAt(4, 1)).ok());
    put(3, 1, "Satisfied", "Axis Side Variable");
    // The selection is still cell (3,1), which the previous put just filled, so the upward
    // orientation applies to the side variable merged over rows 3 and 4.
    ASSERT_TRUE(sel.SetOrientation(wp::TextOrientation::Upward).ok());
    put(3, 2, "Yes", "Axis Side Element Category");
    put(4, 2, "No", "Axis Side Element Category");
    const char* values[2][3] = {{"62%", "58%", "60%"}, {"38%", "42%", "40%"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) put(3 + r, 3 + c, values[r][c], "Cell TopBottom Category ColPercent");
    // The corner cell in column 1 is merged with the cell at grid row 2, column 1.
    ASSERT_TRUE(t->Merge(*t->CellAt(1, 1), *t->CellAtGrid(2, 1)).ok());
    ASSERT_TRUE(t->SetHeadingFormat(2, true).ok());
  }
  // A chart after the last table.
  sel.Select(doc.FindBookmark("Export")->span);
  ASSERT_TRUE(sel.TypeParagraph().ok());
  wp::InlineChart* chart = nullptr;
  // The chart's datasheet is filled as a 2 × 4 block: row 1 holds the labels in columns 2–4, and
  // row 2 holds "Yes" in column 1 and the shares in columns 2–4.
  ASSERT_TRUE(wp::AddChart(doc, "Excel.Chart.8", sel.range(), &chart).ok());
  office::spreadsheet::Worksheet& data = chart->chart->datasheet();
  const char* labels[] = {"North", "South", "Total"};
  const double shares[] = {0.62, 0.58, 0.60};
  ASSERT_TRUE(data.SetText(2, 1, "Yes").ok());
  for (int c = 0; c < 3; ++c) {
    ASSERT_TRUE(data.SetText(1, 2 + c, labels[c]).ok());
    ASSERT_TRUE(data.SetNumber(2, 2 + c, shares[c]).ok());
  }
  // Turns a datasheet cell into a chart value: numbers and text pass through, and any other kind,
  // such as the empty cell at row 1, column 1, becomes an empty value.
  auto read = [&data](int row, int column) -> office::drawingml::CellValue {
    const auto v = data.ValueAt(row, column);
    if (v.kind == office::spreadsheet::CellValue::Kind::Number) return v.number;
    if (v.kind == office::spreadsheet::CellValue::Kind::Text) return v.text;
    return {};
  };
  // The source {1, 1, 2, 4} covers the block filled above, read by rows.
  ASSERT_TRUE(chart->chart->chart.SetSourceDataByRows({"Sheet1", {1, 1, 2, 4}}, read).ok());
  chart->chart->chart.title().shown = true;
  chart->chart->chart.title().text = "Satisfied by region";
  // An element picture next to a label.
  if (!picture.empty()) {
    // The picture goes at the current range, and only when a path is given.
    ASSERT_TRUE(wp::AddPicture(doc, picture, sel.range()).ok());
  }
  // The contents on their page.
  sel.Select(doc.FindBookmark("ContentsPage")->span);
  // The contents are built at ContentsPage in the Normal style; the test expects one hyperlinked
  // entry for each table's left-header line.
  ASSERT_TRUE(sel.SetStyle("Normal").ok());
  ASSERT_TRUE(wp::AddTableOfContents(doc, sel.range()).ok());
  // Reselects SurveyTitle if the bookmark still exists; otherwise the current range stays
  // selected.
  sel.Select(doc.FindBookmark("SurveyTitle") ? doc.FindBookmark("SurveyTitle")->span : sel.range());
}

TEST(DocwrightTemplateTest, AReportLaidOnTheTemplateIsValidAndOpensInLibreOffice) {
  tabulyx::testing::TempDir dir;
  tabulyx::testing::WriteTextFile(dir.File("WordTemplate.dotx"), TemplateBytes());
  tabulyx::testing::WriteTextFile(dir.File("emblem.png"), wp::testing::TinyPng(24, 24));
  office::word::Application word;
  office::word::Document* document = nullptr;
  // The document is created from the template written into dir, then the report is laid on it and
  // saved as report.docx.
  ASSERT_TRUE(word.AddDocument(dir.WFile("WordTemplate.dotx"), &document).ok());
  LayReport(document->content(), dir.WFile("emblem.png"));
  ASSERT_TRUE(document->SaveAs(dir.WFile("report.docx")).ok());
  // TABULYX_WORD_SAMPLE names a file to keep the report in, for a look at it.
  if (const char* keep = std::getenv("TABULYX_WORD_SAMPLE"))
    std::filesystem::copy_file(dir.File("report.docx"), keep, std::filesystem::copy_options::overwrite_existing);

  // The saved package must carry the document content type, not the template one. It must bring
  // the template's footer, title picture and theme parts along.
  const auto saved = wp::testing::SavedDocx::FromBytes(tabulyx::testing::ReadBytes(dir.File("report.docx")));
  EXPECT_EQ(saved.ContentType("/word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  std::vector<std::string> entries;
  for (xml::Node link : saved.Select("//w:hyperlink")) entries.push_back(link.TextUtf8());
  // Exactly two contents entries are expected, the two "Annotation LeftHeader" lines, in table
  // order.
  EXPECT_EQ(entries, (std::vector<std::string>{"Table 1: Satisfaction by region", "Table 2: Satisfaction by region"}));
  // One w:titlePg in the whole body means a single section that still has its own first page.
  EXPECT_EQ(saved.Count("//w:sectPr/w:titlePg"), 1u);
  EXPECT_FALSE(saved.Part("/word/footer1.xml").empty()) << "the template's footers come along";
  EXPECT_FALSE(saved.Part("/word/media/image1.png").empty()) << "so does its title picture";
  EXPECT_FALSE(saved.Part("/word/theme/theme1.xml").empty()) << "charts take their colours from a theme";

  EXPECT_EQ(tabulyx::testing::OoxmlProblems(dir.File("report.docx")), "");
  // LibreOffice opens both the report and the template in one call, converting them into dir/pdf;
  // an empty result means neither had a problem.
  EXPECT_EQ(tabulyx::testing::LibreOfficeProblems({dir.File("report.docx"), dir.File("WordTemplate.dotx")},
                                                  dir.File("pdf"), dir.path()),
            "");
}

}  // namespace
}  // namespace tabulyx::deliverables
