// Saving a document as .docx: what each part holds (bookmarks, tables with
// merges, borders, padding and heading rows, pictures, charts with their
// embedded workbooks, the table of contents filled with linked entries),
// the same bytes every time, and valid packages.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/office/wordprocessing/docx_reader.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "tests/platform/office/wordprocessing/docx_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::wordprocessing {
namespace {

using testing::SavedDocx;
using testing::WordAttribute;

// Fixture holding a fresh Document and a temporary directory; the helpers act through the
// document's selection, so each insertion lands wherever the previous step left the selection.
class DocxWriterTest : public ::testing::Test {
 protected:
  Selection& sel() { return doc.selection(); }
  // Inserts a table at the selection's current range. A failed insertion records a non-fatal
  // failure and leaves the returned pointer null unless AddTable set it, so callers that
  // dereference it rely on success.
  Table* AddTable(int rows, int columns) {
    Table* table = nullptr;
    EXPECT_TRUE(doc.AddTable(sel().range(), rows, columns, &table).ok());
    return table;
  }
  // Selects the content span of the cell at the given row and column, then types there. The
  // selection is left inside that cell. A failed type returns only from this helper, and the test
  // goes on.
  void TypeInto(Table* t, int row, int column, std::string_view text) {
    sel().Select(t->CellAt(row, column)->ContentSpan());
    ASSERT_TRUE(sel().TypeText(text).ok());
  }
  // Writes the document to a file of this name in the temporary directory and returns its path.
  // The last test shows that passing false refuses to replace an existing file; true is passed
  // here.
  std::string Save(const std::string& name) {
    const std::string path = dir.File(name);
    Status saved = SaveDocx(doc, com::Widen(path), true);
    EXPECT_TRUE(saved.ok()) << saved.message();
    return path;
  }
  ::tabulyx::testing::TempDir dir;
  Document doc;
};

// SurveyTitle covers offsets 0 to 6 ("Survey"), and Export is empty at offset 3. The writer must
// therefore nest Export's start and end inside SurveyTitle and split the text into two runs at
// offset 3.
TEST_F(DocxWriterTest, BookmarksAreWrittenAroundTheirTextWithUniqueIds) {
  ASSERT_TRUE(sel().TypeText("Survey").ok());
  Paragraph* p = doc.body().FirstParagraph();
  ASSERT_TRUE(doc.AddBookmark("SurveyTitle", {{p, 0}, {p, 6}}).ok());
  ASSERT_TRUE(doc.AddBookmark("Export", {{p, 3}, {p, 3}}).ok());
  SavedDocx saved(doc);
  const auto starts = saved.Select("//w:bookmarkStart");
  ASSERT_EQ(starts.size(), 2u);
  // Each bookmarkStart needs its own id to pair with its bookmarkEnd.
  EXPECT_NE(WordAttribute(starts[0], "id"), WordAttribute(starts[1], "id"));
  // "Sur" [Export] "vey", all inside SurveyTitle.
  const auto children = saved.Select("//w:body/w:p[1]/*");
  // Joins the element names of the paragraph's children, so the expected string pins down both
  // their order and the split of the run.
  std::string shape;
  for (xml::Node child : children) shape += com::Narrow(child.Name()) + " ";
  EXPECT_EQ(shape, "bookmarkStart r bookmarkStart bookmarkEnd r bookmarkEnd ");
  // Bookmarks add no text.
  EXPECT_EQ(saved.ParagraphTexts(), (std::vector<std::string>{"Survey"}));
}

TEST_F(DocxWriterTest, TablesCarryTheirMergesBordersPaddingAndHeadingRows) {
  Table* t = AddTable(3, 3);
  // The across merge is expected as gridSpan 2 on row 1's second cell. The down merge is expected
  // as vMerge restart on row 2 and a bare vMerge on row 3.
  ASSERT_TRUE(t->Merge(*t->CellAt(1, 2), *t->CellAt(1, 3)).ok());
  ASSERT_TRUE(t->Merge(*t->CellAt(2, 1), *t->CellAt(3, 1)).ok());
  for (BorderSide side : {BorderSide::Top, BorderSide::Left, BorderSide::Bottom, BorderSide::Right,
                          BorderSide::Horizontal, BorderSide::Vertical})
    t->borders[static_cast<size_t>(BorderIndex(side))] = Border{LineStyle::Single, 4};
  // Padding is given in points: 0.3 cm is 0.3/2.54*72 ≈ 8.5 pt, which is about 170 twentieths of a
  // point, the value checked in tblCellMar.
  t->left_padding = t->right_padding = 0.3 / 2.54 * 72;
  // Overrides the left border for the top-left cell only, so a nil left border is expected in that
  // cell's tcBorders.
  t->CellAt(1, 1)->borders[static_cast<size_t>(BorderIndex(BorderSide::Left))] = Border{LineStyle::None};
  // One heading row from the top gives a single tblHeader. Disallowing breaks puts cantSplit on
  // all 3 rows.
  ASSERT_TRUE(t->SetHeadingFormat(1, true).ok());
  t->SetAllowBreakAcrossPages(false);
  TypeInto(t, 2, 1, "Region");
  // Upward text in the first cell of row 2 is expected as textDirection btLr.
  ASSERT_TRUE(sel().SetOrientation(TextOrientation::Upward).ok());

  SavedDocx saved(doc);
  EXPECT_EQ(saved.Count("//w:tbl/w:tr"), 3u);
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tr[1]/w:tc[2]/w:tcPr/w:gridSpan"), "val"), "2");
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tr[2]/w:tc[1]/w:tcPr/w:vMerge"), "val"), "restart");
  EXPECT_TRUE(saved.SelectOne("//w:tr[3]/w:tc[1]/w:tcPr/w:vMerge"));
  // The continuation cell's vMerge has no val, which WordAttribute reports as an empty string.
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tr[3]/w:tc[1]/w:tcPr/w:vMerge"), "val"), "");
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tr[2]/w:tc[1]/w:tcPr/w:textDirection"), "val"), "btLr");
  // Counts children of tblBorders whose val attribute, in any namespace, is single: one per side
  // set above, six in all.
  EXPECT_EQ(saved.Count("//w:tblBorders/*[@*[local-name()='val']='single']"), 6u);
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tr[1]/w:tc[1]//w:tcBorders/w:left"), "val"), "nil");
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tblCellMar/w:left"), "w"), "170");
  EXPECT_EQ(saved.Count("//w:tr/w:trPr/w:cantSplit"), 3u);
  EXPECT_EQ(saved.Count("//w:tr/w:trPr/w:tblHeader"), 1u);
  // Merging leaves the grid alone: three gridCol entries for three columns.
  EXPECT_EQ(saved.Count("//w:tblGrid/w:gridCol"), 3u);
}

TEST_F(DocxWriterTest, ATableFittedToItsContentGetsColumnsAsWideAsTheirText) {
  // Reads the w attribute of each gridCol of the given table (1-based, in document order) as
  // integers.
  auto widths = [this](const SavedDocx& saved, int table) {
    std::vector<int> grid;
    for (xml::Node col : saved.Select("//w:tbl[" + std::to_string(table) + "]/w:tblGrid/w:gridCol"))
      grid.push_back(std::stoi(WordAttribute(col, "w")));
    return grid;
  };
  // First table: fitted to content, with a long text in column 2, "No" in column 3, and upward
  // text in column 1 merged down over rows 2 and 3.
  Table* t = AddTable(3, 3);
  t->fit_to_content = true;
  TypeInto(t, 1, 2, "Satisfied with the service overall");
  TypeInto(t, 1, 3, "No");
  TypeInto(t, 2, 1, "Region of residence");
  ASSERT_TRUE(sel().SetOrientation(TextOrientation::Upward).ok());
  ASSERT_TRUE(t->Merge(*t->CellAt(2, 1), *t->CellAt(3, 1)).ok());
  // Moves to the start of the last body paragraph, so the next table is added after the first one
  // rather than inside one of its cells.
  sel().Select(Span::At({doc.body().LastParagraph(), 0}));
  // Second table: four long headings, more text than fits across the page, so fitting has to
  // narrow the columns to the text width.
  Table* wide = AddTable(1, 4);
  wide->fit_to_content = true;
  for (int c = 1; c <= 4; ++c)
    TypeInto(wide, 1, c, "a rather long heading of words that would not fit on one line of the page " + std::to_string(c));
  // Third table is not fitted, so its saved grid must equal its own grid.
  Table* fixed = nullptr;
  sel().Select(Span::At({doc.body().LastParagraph(), 0}));
  ASSERT_TRUE(doc.AddTable(sel().range(), 1, 2, &fixed).ok());

  SavedDocx saved(doc);
  const std::vector<int> fitted = widths(saved, 1);
  ASSERT_EQ(fitted.size(), 3u);
  // "Satisfied with the service overall" against "No": column 2 must come out more than twice as
  // wide as column 3.
  EXPECT_GT(fitted[1], 2 * fitted[2]) << "the long text's column is the wider";
  EXPECT_LT(fitted[0], fitted[1]) << "text turned upward needs only its line's height across";
  int total = 0;
  for (int w : fitted) total += w;
  EXPECT_LT(total, doc.page().TextWidth());
  total = 0;
  for (int w : widths(saved, 2)) total += w;
  EXPECT_LE(total, doc.page().TextWidth()) << "too much text narrows the columns to the page";
  EXPECT_EQ(widths(saved, 3), fixed->grid) << "a table not fitted keeps its grid";
  // Each cell's tcW carries the fitted width of its grid column.
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:tbl[1]/w:tr[1]/w:tc[2]/w:tcPr/w:tcW"), "w"), std::to_string(fitted[1]));
}

TEST_F(DocxWriterTest, APictureIsSavedOnceHoweverOftenItIsShown) {
  // Builds a 96 by 48 pixel PNG in memory and writes it to disk, since AddPicture reads from a
  // file.
  const std::string png = testing::TinyPng(96, 48);
  ::tabulyx::testing::WriteTextFile(dir.File("logo.png"), png);
  Picture* picture = nullptr;
  ASSERT_TRUE(AddPicture(doc, dir.WFile("logo.png"), sel().range(), &picture).ok());
  // Sizes are in English Metric Units, 9525 per pixel at 96 dpi. So 96 px is 914400 EMU, one inch.
  EXPECT_EQ(picture->width, 96 * 9525);
  EXPECT_EQ(picture->height, 48 * 9525);
  // The same file shown a second time is expected as a second inline drawing but no second media
  // part.
  ASSERT_TRUE(AddPicture(doc, dir.WFile("logo.png"), sel().range()).ok());
  ::tabulyx::testing::WriteTextFile(dir.File("notes.txt"), "not a picture");
  // A file that is not an image is refused, and the message names the file.
  Status refused = AddPicture(doc, dir.WFile("notes.txt"), sel().range());
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("notes.txt"), std::string::npos);
  EXPECT_FALSE(AddPicture(doc, dir.WFile("missing.png"), sel().range()).ok());

  SavedDocx saved(doc);
  EXPECT_EQ(saved.Count("//w:drawing/wp:inline"), 2u);
  EXPECT_EQ(saved.Part("/word/media/image1.png"), png);
  // Part returns an empty string for a path that is not in the package.
  EXPECT_EQ(saved.Part("/word/media/image2.png"), "");
  const auto blips = saved.Select("//a:blip");
  ASSERT_EQ(blips.size(), 2u);
  // Both blips use one relationship id, hence one image part.
  EXPECT_EQ(com::Narrow(blips[0].AttributeOr("embed")), com::Narrow(blips[1].AttributeOr("embed")));
}

TEST_F(DocxWriterTest, AChartKeepsItsDataInAnEmbeddedWorkbook) {
  InlineChart* chart = nullptr;
  ASSERT_TRUE(AddChart(doc, "Excel.Chart.8", sel().range(), &chart).ok());
  // A new chart takes the default width, capped at the page's text width. TextWidth times 635
  // converts twentieths of a point to EMU (914400 per inch / 1440 per inch).
  EXPECT_EQ(chart->width, std::min<std::int64_t>(drawingml::kNewChartWidthEmu, doc.page().TextWidth() * 635LL));
  EXPECT_EQ(chart->height, drawingml::kNewChartHeightEmu);
  // Datasheet layout: series headers in row 1, columns 2 and 3; the category "Total" in row 2,
  // column 1; the two numbers beside it.
  spreadsheet::Worksheet& data = chart->chart->datasheet();
  ASSERT_TRUE(data.SetText(1, 2, "Male").ok());
  ASSERT_TRUE(data.SetText(1, 3, "Female").ok());
  ASSERT_TRUE(data.SetText(2, 1, "Total").ok());
  ASSERT_TRUE(data.SetNumber(2, 2, 0.48).ok());
  ASSERT_TRUE(data.SetNumber(2, 3, 0.52).ok());
  // Converts spreadsheet cells to chart values: numbers and text pass through, and any other kind
  // becomes an empty value.
  auto read = [&data](int row, int column) -> drawingml::CellValue {
    const spreadsheet::CellValue v = data.ValueAt(row, column);
    if (v.kind == spreadsheet::CellValue::Kind::Number) return v.number;
    if (v.kind == spreadsheet::CellValue::Kind::Text) return v.text;
    return {};
  };
  // Series taken by rows over Sheet1 {1, 1, 2, 3}; the resulting values reference is checked at
  // the end as 'Sheet1'!$B$2:$C$2.
  ASSERT_TRUE(chart->chart->chart.SetSourceDataByRows({"Sheet1", {1, 1, 2, 3}}, read).ok());
  // A class that is not a chart is refused, and so is any chart once charts_available is false;
  // only one c:chart is saved.
  EXPECT_FALSE(AddChart(doc, "Word.Document.8", sel().range()).ok());
  doc.charts_available = false;
  EXPECT_FALSE(AddChart(doc, "Excel.Chart.8", sel().range()).ok());

  SavedDocx saved(doc);
  EXPECT_EQ(saved.Count("//w:drawing//c:chart"), 1u);
  const std::string chart_xml = saved.Part("/word/charts/chart1.xml");
  // The chart part refers to its data through rId1, which the chart's relationships resolve to the
  // embedded workbook.
  EXPECT_NE(chart_xml.find("<c:externalData r:id=\"rId1\">"), std::string::npos);
  EXPECT_NE(saved.RelationshipsOf("/word/charts/chart1.xml").find("../embeddings/Microsoft_Excel_Worksheet1.xlsx"),
            std::string::npos);
  spreadsheet::XlsxWorkbook book;
  // The embedded workbook is a full xlsx that reads back with one sheet named Sheet1 and the
  // numbers set on the datasheet.
  ASSERT_TRUE(spreadsheet::ReadXlsx(saved.Part("/word/embeddings/Microsoft_Excel_Worksheet1.xlsx"), book).ok());
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].name, "Sheet1");
  ASSERT_TRUE(book.sheets[0].Cell(2, 3));
  EXPECT_EQ(book.sheets[0].Cell(2, 3)->value.number, 0.52);
  EXPECT_NE(chart_xml.find("'Sheet1'!$B$2:$C$2"), std::string::npos);
}

// Headings in the body and in a table cell (a style based on Heading 1, as
// the left header annotation is), listed and linked when saved.
TEST_F(DocxWriterTest, TheTableOfContentsListsTheHeadingsLinkedToThem) {
  // heading 1 and heading 2 carry outline levels 0 and 1. The annotation style is based on heading
  // 1 and has no properties of its own, so its level comes only by inheritance.
  StyleSheet& styles = doc.styles();
  int heading1 = -1, annotation = -1, heading2 = -1;
  ASSERT_TRUE(styles.Add("heading 1", StyleType::Paragraph, 0, "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>", &heading1, false).ok());
  ASSERT_TRUE(styles.Add("heading 2", StyleType::Paragraph, 0, "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr>", &heading2, false).ok());
  ASSERT_TRUE(styles.Add("Annotation LeftHeader", StyleType::Paragraph, heading1, {}, &annotation).ok());
  // Body built here: "Contents: ", the field, "Overview" in Heading 1, a table whose first cell is
  // Annotation LeftHeader, then "Details" in heading 2 after the table.
  ASSERT_TRUE(sel().TypeText("Contents: ").ok());
  TableOfContents* toc = nullptr;
  ASSERT_TRUE(AddTableOfContents(doc, sel().range(), &toc).ok());
  ASSERT_TRUE(sel().TypeParagraph().ok());
  ASSERT_TRUE(sel().TypeText("Overview").ok());
  // "Heading 1" differs in case from the added "heading 1"; style names match without regard to
  // case.
  ASSERT_TRUE(sel().SetStyle("Heading 1").ok());
  ASSERT_TRUE(sel().TypeParagraph().ok());
  Table* t = AddTable(1, 3);
  TypeInto(t, 1, 1, "Table 1 Age by region");
  ASSERT_TRUE(sel().SetStyle("Annotation LeftHeader").ok());
  // Leaves the table for the paragraph after it before typing "Details".
  sel().Select(Span::At({doc.body().LastParagraph(), 0}));
  ASSERT_TRUE(sel().TypeText("Details").ok());
  ASSERT_TRUE(sel().SetStyle("heading 2").ok());

  SavedDocx saved(doc);
  const std::string code = toc->FieldCode();
  EXPECT_EQ(code, " TOC \\o \"1-9\" \\h \\z \\u ");
  EXPECT_EQ(saved.SelectOne("//w:instrText").TextUtf8(), code);
  const auto links = saved.Select("//w:hyperlink");
  // One entry per heading in document order, including the heading inside a table cell.
  ASSERT_EQ(links.size(), 3u);
  const std::vector<std::string> expected = {"Overview", "Table 1 Age by region", "Details"};
  for (size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i].TextUtf8(), expected[i]);
    // Each anchor must name a bookmark the writer placed in the heading's paragraph, whose text is
    // the entry's text.
    const std::string anchor = WordAttribute(links[i], "anchor");
    const xml::Node target = saved.SelectOne("//w:bookmarkStart[@w:name='" + anchor + "']");
    ASSERT_TRUE(target) << anchor;
    EXPECT_EQ(target.Parent().TextUtf8(), expected[i]);
  }
  // Each entry in its level's style, which the document now has.
  EXPECT_EQ(WordAttribute(saved.SelectOne("//w:p[w:hyperlink][3]/w:pPr/w:pStyle"), "val"), "toc2");
  // Saving adds the toc styles that the entries use to styles.xml.
  EXPECT_NE(saved.Part("/word/styles.xml").find("<w:name w:val=\"toc 1\"/>"), std::string::npos);
  // The field is complete: begin, separate and end, nothing marked dirty.
  std::string kinds;
  for (xml::Node f : saved.Select("//w:fldChar")) kinds += WordAttribute(f, "fldCharType") + " ";
  EXPECT_EQ(kinds, "begin separate end ");
  EXPECT_EQ(saved.Count("//*[@w:dirty]"), 0u);
  // Text typed before the field stays in the first paragraph.
  EXPECT_EQ(saved.ParagraphTexts().front(), "Contents: ");
}

TEST_F(DocxWriterTest, ATableOfContentsWithoutHeadingsSaysSo) {
  ASSERT_TRUE(AddTableOfContents(doc, sel().range()).ok());
  SavedDocx saved(doc);
  // With no headings, the field's result is a single paragraph holding kNoContentsEntries, still
  // enclosed by begin, separate and end.
  EXPECT_EQ(saved.ParagraphTexts(), (std::vector<std::string>{kNoContentsEntries}));
  EXPECT_EQ(saved.Count("//w:fldChar"), 3u);
}

TEST_F(DocxWriterTest, TheSameDocumentGivesTheSameBytesAndAValidPackage) {
  // Text with characters that XML must escape, a table, and a chart with its embedded workbook, so
  // that all these parts take part in the comparison.
  ASSERT_TRUE(sel().TypeText("Total & <more>").ok());
  Table* t = AddTable(2, 2);
  TypeInto(t, 1, 1, "A");
  InlineChart* chart = nullptr;
  sel().Select(Span::At({doc.body().LastParagraph(), 0}));
  ASSERT_TRUE(AddChart(doc, "Excel.Chart.8", sel().range(), &chart).ok());
  ASSERT_TRUE(chart->chart->datasheet().SetNumber(2, 2, 1).ok());
  std::string first, second;
  // Two serialisations of one document must match byte for byte, so nothing in the output may vary
  // from save to save.
  ASSERT_TRUE(DocxBytes(doc, first).ok());
  ASSERT_TRUE(DocxBytes(doc, second).ok());
  EXPECT_EQ(first, second);
  const std::string path = Save("same.docx");
  // Saving to disk writes exactly the in-memory bytes.
  EXPECT_EQ(::tabulyx::testing::ReadBytes(path), first);
  // OoxmlProblems returns an empty string when it has nothing to report.
  EXPECT_EQ(::tabulyx::testing::OoxmlProblems(path), "");
}

TEST_F(DocxWriterTest, ASaveThatCannotBeCompletedLeavesNothingBehind) {
  // The "missing" directory does not exist, so the save fails and its message names the path.
  Status failed = SaveDocx(doc, dir.WFile("missing/report.docx"), true);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.message().find("missing"), std::string::npos);
  ::tabulyx::testing::WriteTextFile(dir.File("kept.docx"), "old");
  // With false, an existing file is not replaced: the save fails and the file keeps its bytes.
  EXPECT_FALSE(SaveDocx(doc, dir.WFile("kept.docx"), false).ok());
  EXPECT_EQ(::tabulyx::testing::ReadBytes(dir.File("kept.docx")), "old");
}

TEST_F(DocxWriterTest, ASavedDocumentReadsBackWithItsBookmarksTextAndStyles) {
  ASSERT_TRUE(sel().TypeText("One").ok());
  // After typing, the selection is an insertion point at offset 3, so Export is an empty bookmark
  // there.
  ASSERT_TRUE(doc.AddBookmark("Export", sel().range()).ok());
  ASSERT_TRUE(sel().TypeParagraph().ok());
  Table* t = AddTable(1, 2);
  TypeInto(t, 1, 2, "cell");
  std::string bytes;
  ASSERT_TRUE(DocxBytes(doc, bytes).ok());
  std::unique_ptr<Document> back;
  ASSERT_TRUE(ReadDocx(bytes, back).ok());
  ASSERT_TRUE(back->FindBookmark("Export"));
  EXPECT_EQ(back->FindBookmark("Export")->span.start.offset, 3u);
  EXPECT_EQ(back->body().FirstParagraph()->Text(), "One");
  // Normal reads back as style index 0.
  EXPECT_EQ(back->styles().Find("Normal"), 0);
  // Tables come back as blocks kept as they were, and are written again.
  std::string again;
  // Writing the read document again still produces the table with its "cell" text.
  ASSERT_TRUE(DocxBytes(*back, again).ok());
  EXPECT_EQ(SavedDocx::FromBytes(again).Count("//w:tbl//w:t[.='cell']"), 1u);
}

}  // namespace
}  // namespace tabulyx::office::wordprocessing
