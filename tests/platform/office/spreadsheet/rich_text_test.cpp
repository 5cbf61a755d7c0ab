// Rich text cells: runs kept apart by font in the model, written as shared
// strings with whole run fonts, and read back run by run; the cell's font
// and styles supplying what the runs leave to it.
#include <gtest/gtest.h>

#include "platform/office/package/package_reader.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/office/spreadsheet/xlsx_writer.h"

namespace tabulyx::office::spreadsheet {
namespace {

// Bold overrides only bold; Plain overrides nothing and so takes everything from the cell.
TextRun Bold(std::string text) { return {std::move(text), {.bold = true}}; }
TextRun Plain(std::string text) { return {std::move(text), {}}; }

class RichTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(book.AddWorksheet("T1", &sheet).ok()); }
  // On a write failure the test is marked failed but still gets a string, so later reads fail on
  // their own checks.
  std::string Bytes() {
    std::string bytes;
    const Status written = XlsxBytes(book, bytes);
    EXPECT_TRUE(written.ok()) << written.message();
    return bytes;
  }
  XlsxSheet WrittenAndRead() {
    XlsxWorkbook read;
    const Status status = ReadXlsx(Bytes(), read);
    EXPECT_TRUE(status.ok()) << status.message();
    // With no sheets read back, a default XlsxSheet is returned so that callers reach their own
    // assertions.
    return read.sheets.empty() ? XlsxSheet() : read.sheets[0];
  }
  // The raw shared-strings XML lets tests check the exact markup that was written.
  std::string SharedStringsPart() {
    package::PackageReader reader;
    std::string part;
    EXPECT_TRUE(reader.Open(Bytes()).ok());
    EXPECT_TRUE(reader.ReadPart("/xl/sharedStrings.xml", part).ok());
    return part;
  }
  static size_t Count(const std::string& text, std::string_view what) {
    size_t n = 0;
    // Each new search starts one character after the last match, so overlapping matches count:
    // "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  Workbook book;
  Worksheet* sheet = nullptr;
};

TEST_F(RichTextTest, RunsAreNormalisedAndRunsSettingNothingArePlain) {
  // Neighbouring runs with equal overrides merge ("Ba" and "se:") and empty runs drop out, so five
  // runs become two.
  ASSERT_TRUE(sheet->SetRichText(1, 1, {Bold("Ba"), Bold("se:"), Plain(""), Plain(" all"), Plain(" adults")}).ok());
  const RichString* runs = sheet->RichTextAt(1, 1);
  ASSERT_TRUE(runs);
  EXPECT_EQ(*runs, (RichString{Bold("Base:"), Plain(" all adults")}));
  EXPECT_EQ(sheet->ValueAt(1, 1), CellValue::Text("Base: all adults"));

  // If no run sets anything, no rich text is kept and the cell holds only the joined plain text.
  ASSERT_TRUE(sheet->SetRichText(2, 1, {Plain("one "), Plain("font")}).ok());
  EXPECT_FALSE(sheet->RichTextAt(2, 1));
  EXPECT_EQ(sheet->ValueAt(2, 1), CellValue::Text("one font"));
  // An empty run list still makes a text cell, not an empty one.
  ASSERT_TRUE(sheet->SetRichText(3, 1, {}).ok());
  EXPECT_EQ(sheet->KindAt(3, 1), CellKind::Text);

  // A truncated UTF-8 sequence at the end of a run becomes U+FFFD (EF BF BD) before the next run's
  // text.
  ASSERT_TRUE(sheet->SetRichText(4, 1, {Bold("bad \xC3"), Plain("ok")}).ok());
  EXPECT_EQ(sheet->ValueAt(4, 1).text, "bad \xEF\xBF\xBDok");
  EXPECT_FALSE(sheet->RichTextAt(5, 1)) << "an empty cell has no runs";
}

// Cases: a size below the limit, an empty name, a 32-character name, a colour above 24 bits, and
// 40,000 characters in total, which is more than the 32,767 that one cell takes.
TEST_F(RichTextTest, RunsThatExcelWouldRefuseAreRefused) {
  struct Case {
    const char* what;
    RichString runs;
  } cases[] = {
      {"size", {{"a", {.size = 0.5}}, Plain("b")}},
      {"empty name", {{"a", {.name = ""}}, Plain("b")}},
      {"long name", {{"a", {.name = std::string(32, 'n')}}, Plain("b")}},
      {"colour", {{"a", {.color = Rgb(0x1000000)}}, Plain("b")}},
      {"length", {Bold(std::string(20000, 'x')), Plain(std::string(20000, 'y'))}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(sheet->SetRichText(1, 1, c.runs).ok()) << c.what;
    // A refused call writes nothing, so the cell stays empty.
    EXPECT_EQ(sheet->KindAt(1, 1), CellKind::Empty) << c.what;
  }
}

TEST_F(RichTextTest, RunsReadBackWithWholeFontsWhiteSpaceAndEscapedCharacters) {
  // Both cells get Arial 12, and the runs' overrides sit on top of that font.
  ASSERT_TRUE(sheet->Format({1, 1, 2, 1}, {.font_name = "Arial", .font_size = 12}).ok());
  const FontOverrides every{.name = "Times \"New\" & <Roman>", .size = 14, .bold = true, .italic = true,
                            .underline = true, .strike = true, .color = Rgb(0xC00000)};
  // Edge spaces, XML special characters, a literal "_x0041_" and a control character must all come
  // back unchanged.
  ASSERT_TRUE(sheet->SetRichText(1, 1, {{"  lead", every}, Plain(" & <b>not bold</b> _x0041_ \x01 "), Bold("tail  ")}).ok());
  ASSERT_TRUE(sheet->SetRichText(2, 1, {Plain("two\nlines "), {"\tred", {.color = Rgb(0xFF0000)}}}).ok());

  const XlsxSheet read = WrittenAndRead();
  Font cell{.name = "Arial", .size = 12};
  // On() applies the overrides to the cell font, giving the whole font that the first run must
  // read back with.
  Font all = every.On(cell);
  Font bold = cell;
  bold.bold = true;
  Font red = cell;
  red.color = 0xFF0000;
  ASSERT_TRUE(read.Cell(1, 1));
  // Read-back runs carry whole fonts: the plain middle run reads as the cell's Arial 12, not as an
  // empty font.
  EXPECT_EQ(read.Cell(1, 1)->runs, (ShownRichString{{"  lead", all},
                                                   {" & <b>not bold</b> _x0041_ \x01 ", cell},
                                                   {"tail  ", bold}}));
  EXPECT_EQ(read.Cell(1, 1)->value.text, "  lead & <b>not bold</b> _x0041_ \x01 tail  ");
  ASSERT_TRUE(read.Cell(2, 1));
  EXPECT_EQ(read.Cell(2, 1)->runs, (ShownRichString{{"two\nlines ", cell}, {"\tred", red}}));
}

TEST_F(RichTextTest, RunPropertiesFollowTheSchemaOrder) {
  ASSERT_TRUE(sheet->SetRichText(1, 1, {{"x", {.name = "Times", .size = 14, .bold = true, .italic = true,
                                               .underline = true, .strike = true, .color = Rgb(0xC00000)}},
                                        Plain("y")})
                  .ok());
  // Inside rPr the order is rFont, b, i, strike, color, sz, u. A plain run is still written with
  // the cell's default Arial 10, and every t keeps its spaces.
  EXPECT_NE(SharedStringsPart().find("<r><rPr><rFont val=\"Times\"/><b/><i/><strike/><color rgb=\"FFC00000\"/>"
                                     "<sz val=\"14\"/><u/></rPr><t xml:space=\"preserve\">x</t></r>"
                                     "<r><rPr><rFont val=\"Arial\"/><sz val=\"10\"/></rPr>"
                                     "<t xml:space=\"preserve\">y</t></r>"),
            std::string::npos)
      << SharedStringsPart();
}

TEST_F(RichTextTest, RaisedAndLoweredRunsReadBack) {
  ASSERT_TRUE(sheet->SetRichText(1, 1, {Plain("m"), {"2", {.position = FontPosition::Superscript}}, Plain(" of H"),
                                        {"2", {.position = FontPosition::Subscript}}, Plain("O")})
                  .ok());
  const std::string part = SharedStringsPart();
  // Raised and lowered text is written as vertAlign, the last property before the run's text.
  EXPECT_NE(part.find("<vertAlign val=\"superscript\"/></rPr><t xml:space=\"preserve\">2</t>"), std::string::npos) << part;
  EXPECT_NE(part.find("<vertAlign val=\"subscript\"/></rPr><t xml:space=\"preserve\">2</t>"), std::string::npos) << part;
  const XlsxSheet read = WrittenAndRead();
  const Font cell;
  Font raised = cell, lowered = cell;
  raised.position = FontPosition::Superscript;
  lowered.position = FontPosition::Subscript;
  EXPECT_EQ(read.Cell(1, 1)->runs,
            (ShownRichString{{"m", cell}, {"2", raised}, {" of H", cell}, {"2", lowered}, {"O", cell}}));
}

// Rows 1 and 2 share one entry, row 3 (another cell font) gets its own, and row 4's plain text is
// a third entry: three in all, two of them rich.
TEST_F(RichTextTest, IdenticalRichTextsAreWrittenOncePerLookAndPlainTextsStayPlain) {
  const RichString base{Bold("Base:"), Plain(" all")};
  for (int row = 1; row <= 3; ++row) ASSERT_TRUE(sheet->SetRichText(row, 1, base).ok());
  ASSERT_TRUE(sheet->SetText(4, 1, "Base: all").ok());
  // The same runs in a cell of another font look different: an entry of their own.
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.font_size = 12}).ok());
  // The two Format calls add up: row 3 ends with both the size 12 and the name Verdana, as the
  // read-back checks below show.
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.font_name = "Verdana"}).ok());

  const std::string part = SharedStringsPart();
  EXPECT_EQ(Count(part, "<si>"), 3u) << part;
  EXPECT_EQ(Count(part, "<si><r>"), 2u) << part;
  EXPECT_NE(part.find("<si><t>Base: all</t></si>"), std::string::npos) << part;
  EXPECT_NE(part.find("uniqueCount=\"3\""), std::string::npos) << part;

  const XlsxSheet read = WrittenAndRead();
  EXPECT_EQ(read.Cell(1, 1)->runs, read.Cell(2, 1)->runs);
  // Run 1 (" all") sets no font, so it reads back in the cell's Verdana at 12 points.
  EXPECT_EQ(read.Cell(3, 1)->runs[1].font.name, "Verdana");
  EXPECT_EQ(read.Cell(3, 1)->runs[1].font.size, 12);
  EXPECT_TRUE(read.Cell(4, 1)->runs.empty());
}

TEST_F(RichTextTest, CellFontsAndStylesReachWhatTheRunsLeaveToThem) {
  int header = 0;
  ASSERT_TRUE(book.AddStyle("Header", &header).ok());
  book.style(header).format.font = {.name = "Arial", .size = 12};
  // The explicit bold = false makes " all" not bold even where the cell or its style is bold.
  ASSERT_TRUE(sheet->SetRichText(1, 1, {Bold("Base:"), {" all", {.bold = false, .italic = true}}}).ok());
  ASSERT_TRUE(sheet->ApplyStyle({1, 1, 1, 1}, header).ok());
  ASSERT_TRUE(sheet->SetRichText(2, 1, {Bold("Base:"), Plain(" all")}).ok());
  ASSERT_TRUE(sheet->Format({2, 1, 2, 1}, {.bold = true, .underline = true}).ok());

  const XlsxSheet read = WrittenAndRead();
  ASSERT_EQ(read.Cell(1, 1)->runs.size(), 2u);
  // Both runs take the style's Arial 12, and each keeps its own bold or italic.
  EXPECT_EQ(read.Cell(1, 1)->runs[0].font, (Font{.name = "Arial", .size = 12, .bold = true}));
  EXPECT_EQ(read.Cell(1, 1)->runs[1].font, (Font{.name = "Arial", .size = 12, .italic = true}));
  EXPECT_EQ(read.Cell(1, 1)->style_name, "Header");
  // Bold for the whole cell makes the whole text bold: one font, a plain text.
  EXPECT_FALSE(sheet->RichTextAt(2, 1));
  // The cell was written as a plain string, so no runs are read back and its bold and underline
  // sit in the cell format.
  EXPECT_TRUE(read.Cell(2, 1)->runs.empty());
  EXPECT_TRUE(read.Cell(2, 1)->format.font.bold);
  EXPECT_TRUE(read.Cell(2, 1)->format.font.underline);
}

}  // namespace
}  // namespace tabulyx::office::spreadsheet
