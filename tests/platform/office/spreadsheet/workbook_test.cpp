// The workbook model: sheet and style names checked as Excel checks them,
// sheet order, values and formats read back while a renderer works.
#include "platform/office/spreadsheet/workbook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabulyx::office::spreadsheet {
namespace {

using ::testing::HasSubstr;

TEST(WorkbookTest, SheetNamesFollowExcelsRules) {
  struct Case {
    std::string name;
    bool accepted;
  } cases[] = {
      {"T1", true},
      {"T1_Ch", true},
      {std::string(31, 'a'), true},
      {"表格一", true},
      {"", false},
      {std::string(32, 'a'), false},
      {"a/b", false},
      {"a[1]", false},
      {"a:b", false},
      {"a*", false},
      {"a?", false},
      {"a\\b", false},
      {"'quoted", false},
      {"it's", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workbook book;
    EXPECT_EQ(book.AddWorksheet(c.name).ok(), c.accepted);
  }
}

// Names clash without regard to case, and the comparison folds non-ASCII letters too, so "ä" is
// taken once "Ä" exists.
TEST(WorkbookTest, SheetNamesAreUniqueWithoutRegardToCase) {
  Workbook book;
  ASSERT_TRUE(book.AddWorksheet("Data").ok());
  EXPECT_THAT(book.AddWorksheet("DATA").message(), HasSubstr("already taken"));
  ASSERT_TRUE(book.AddWorksheet("Ä").ok());
  EXPECT_FALSE(book.AddWorksheet("ä").ok());
  // Sheet indexes count from zero, so sheet 1 is "Ä", and renaming it to "data" would collide with
  // sheet 0, "Data".
  EXPECT_FALSE(book.RenameWorksheet(1, "data").ok());
  EXPECT_TRUE(book.RenameWorksheet(1, "ä").ok()) << "a sheet may change the case of its own name";
  // Neither existing name has the Sheet-and-number form, so the suggestion starts at 1.
  EXPECT_EQ(book.NextSheetName(), "Sheet1");
}

TEST(WorkbookTest, SheetsAreAddedAfterTheGivenSheetAndTheActiveSheetStays) {
  Workbook book;
  ASSERT_TRUE(book.AddWorksheet("T1").ok());
  ASSERT_TRUE(book.AddWorksheet("T2").ok());
  // With T1 at 0 and T2 at 1, T2 becomes active; inserting after index 0 pushes T2 to index 2, and
  // the active index follows it there instead of staying at 1.
  ASSERT_TRUE(book.SetActiveSheet(1).ok());
  ASSERT_TRUE(book.AddWorksheet("T1_Ch", nullptr, 0).ok());
  EXPECT_EQ(book.worksheet(1).name(), "T1_Ch");
  EXPECT_EQ(book.worksheet(2).name(), "T2");
  EXPECT_EQ(book.active_sheet(), 2u);
  // Only three sheets exist, so there is no index 7 to insert after.
  EXPECT_FALSE(book.AddWorksheet("T9", nullptr, 7).ok());
}

TEST(WorkbookTest, StyleNamesAreUnique) {
  Workbook book;
  int header = -1;
  // Style names, like sheet names, are compared without regard to case, both when adding and in
  // FindStyle; an empty name is refused, and the first added style gets index 1.
  ASSERT_TRUE(book.AddStyle("Header", &header).ok());
  EXPECT_EQ(header, 1);
  EXPECT_THAT(book.AddStyle("header").message(), HasSubstr("already has a style"));
  EXPECT_FALSE(book.AddStyle("normal").ok()) << "the built-in style";
  EXPECT_FALSE(book.AddStyle("").ok());
  EXPECT_EQ(book.FindStyle("HEADER"), 1);
}

class SheetTest : public ::testing::Test {
 protected:
  // Every fixture test starts from a workbook holding the one sheet T1; sheet is filled in by
  // AddWorksheet and used only while book is alive.
  void SetUp() override { ASSERT_TRUE(book.AddWorksheet("T1", &sheet).ok()); }
  Workbook book;
  Worksheet* sheet = nullptr;
};

TEST_F(SheetTest, ValuesReadBack) {
  // Rows and columns count from 1 and the row comes first, so (2, 3) is C2.
  ASSERT_TRUE(sheet->SetNumber(2, 3, 45.5).ok());
  ASSERT_TRUE(sheet->SetText(1, 1, "Total").ok());
  // A formula is stored together with the value it last gave, and ValueAt reads back that cached
  // value.
  ASSERT_TRUE(sheet->SetFormula(3, 1, "='T1'!$C$2", CellValue::Number(45.5)).ok());
  EXPECT_EQ(sheet->ValueAt(2, 3), CellValue::Number(45.5));
  EXPECT_EQ(sheet->ValueAt(1, 1), CellValue::Text("Total"));
  EXPECT_EQ(sheet->ValueAt(3, 1), CellValue::Number(45.5));
  EXPECT_EQ(sheet->FormulaAt(3, 1), "='T1'!$C$2");
  // A cell that was never written reads as empty instead of failing.
  EXPECT_EQ(sheet->KindAt(9, 9), CellKind::Empty);
  // Writing a cell replaces both its value and its kind.
  ASSERT_TRUE(sheet->SetText(2, 3, "now text").ok());
  EXPECT_EQ(sheet->ValueAt(2, 3), CellValue::Text("now text"));
  // Ranges list first row, first column, last row, last column, so this clears A1:C3.
  ASSERT_TRUE(sheet->ClearContents({1, 1, 3, 3}).ok());
  EXPECT_EQ(sheet->ValueAt(2, 3), CellValue{});
}

TEST_F(SheetTest, RefusedValues) {
  // Row 0 is below the 1-based range, while kMaxRows and kMaxColumns are themselves valid, as the
  // checks after it show.
  EXPECT_FALSE(sheet->SetNumber(0, 1, 1).ok());
  EXPECT_FALSE(sheet->SetNumber(1, kMaxColumns + 1, 1).ok());
  EXPECT_FALSE(sheet->SetNumber(kMaxRows + 1, 1, 1).ok());
  EXPECT_TRUE(sheet->SetNumber(kMaxRows, kMaxColumns, 1).ok());
  // Infinity is not a storable number, texts may hold at most 32,767 characters, and a formula of
  // "=" alone has no body and is refused.
  EXPECT_FALSE(sheet->SetNumber(1, 1, std::numeric_limits<double>::infinity()).ok());
  EXPECT_THAT(sheet->SetText(1, 1, std::string(32768, 'x')).message(), HasSubstr("32,767"));
  EXPECT_TRUE(sheet->SetText(1, 1, std::string(32767, 'x')).ok());
  EXPECT_FALSE(sheet->SetFormula(1, 1, "=").ok());
  // Invalid UTF-8 is not refused; it is stored in repaired form.
  EXPECT_EQ(sheet->SetText(1, 2, "a\xFF" "b").ok(), true);
  EXPECT_EQ(sheet->ValueAt(1, 2), CellValue::Text("a\xEF\xBF\xBD" "b")) << "invalid UTF-8 becomes U+FFFD";
}

TEST_F(SheetTest, FormattingAppliesToEveryCellOfTheRangeAndIsShared) {
  ASSERT_TRUE(sheet->SetNumber(1, 1, 1).ok());
  // The range covers A1:C2, and only A1 has a value; the empty cells get the same format.
  ASSERT_TRUE(sheet->Format({1, 1, 2, 3}, {.number_format = "0.0%", .bold = true}).ok());
  // Changing B2 alone adds italic to the bold percent it already had and leaves C2 without italic;
  // equal formats are stored once in the workbook.
  ASSERT_TRUE(sheet->Format({2, 2, 2, 2}, {.italic = true}).ok());
  EXPECT_EQ(sheet->FormatAt(2, 3).number_format, "0.0%") << "an empty cell keeps its format";
  EXPECT_TRUE(sheet->FormatAt(1, 1).font.bold);
  EXPECT_TRUE(sheet->FormatAt(2, 2).font.italic);
  EXPECT_FALSE(sheet->FormatAt(2, 3).font.italic);
  EXPECT_EQ(book.formats().size(), 3u) << "default, bold percent, bold italic percent";
  // Number format names are normalised, so "general" is stored as "General".
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.number_format = "general"}).ok());
  EXPECT_EQ(sheet->FormatAt(3, 1).number_format, "General");
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.indent = 2}).ok());
  EXPECT_EQ(sheet->FormatAt(3, 1).alignment.horizontal, HorizontalAlignment::Left) << "indent aligns left";
}

TEST_F(SheetTest, RefusedFormatting) {
  struct Case {
    FormatChange change;
    std::string message;
  } cases[] = {
      {{.font_size = 0.5}, "font size"},
      {{.orientation = 91}, "orientation"},
      {{.indent = 251}, "indent"},
      {{.font_color = Rgb(0x1000000)}, "colour"},
  };
  // Each change must fail with a message naming the refused setting: font size 0.5, orientation
  // 91, indent 251, and a colour one above 0xFFFFFF, which needs more than 24 bits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THAT(sheet->Format({1, 1, 1, 1}, c.change).message(), HasSubstr(c.message));
  }
  EXPECT_FALSE(sheet->Format({2, 1, 1, 1}, {.bold = true}).ok()) << "corners out of order";
}

TEST_F(SheetTest, WholeSheetFormattingReachesExistingAndNewCells) {
  ASSERT_TRUE(sheet->SetText(1, 1, "x").ok());
  // The whole-sheet format reaches cells written before it, cells written after it (E5), and cells
  // never written (900, 900).
  ASSERT_TRUE(sheet->Format(CellRange::WholeSheet(), {.font_color = Rgb(0xFFFFFF)}).ok());
  ASSERT_TRUE(sheet->SetNumber(5, 5, 1).ok());
  EXPECT_EQ(sheet->FormatAt(1, 1).font.color, Rgb(0xFFFFFF));
  EXPECT_EQ(sheet->FormatAt(5, 5).font.color, Rgb(0xFFFFFF));
  EXPECT_EQ(sheet->FormatAt(900, 900).font.color, Rgb(0xFFFFFF));
  // Setting the default Rgb() again over the whole sheet undoes the colour on every cell.
  ASSERT_TRUE(sheet->Format(CellRange::WholeSheet(), {.font_color = Rgb()}).ok());
  EXPECT_EQ(sheet->FormatAt(5, 5).font.color, Rgb());
}

TEST_F(SheetTest, ANamedStyleSetsItsIncludedPartsOnly) {
  int value = -1;
  ASSERT_TRUE(book.AddStyle("Value", &value).ok());
  NamedStyle& style = book.style(value);
  // With number and border excluded, the style leaves those parts of the cell's format alone; the
  // font and alignment it includes replace the cell's outright.
  style.include_number = false;
  style.include_border = false;
  style.format.font.size = 8;
  style.format.alignment.horizontal = HorizontalAlignment::Right;
  style.format.number_format = "0.00";
  ASSERT_TRUE(sheet->Format({1, 1, 1, 2}, {.number_format = "0.0%", .bold = true, .left = BorderLine::Thin}).ok());
  ASSERT_TRUE(sheet->ApplyStyle({1, 1, 1, 2}, value).ok());
  const CellFormat& f = sheet->FormatAt(1, 2);
  EXPECT_EQ(f.style, value);
  EXPECT_EQ(f.number_format, "0.0%") << "IncludeNumber off keeps the cell's number format";
  EXPECT_EQ(f.borders.left, BorderLine::Thin) << "IncludeBorder off keeps the borders";
  EXPECT_EQ(f.font.size, 8);
  EXPECT_FALSE(f.font.bold) << "the style's font replaces the cell's";
  EXPECT_EQ(f.alignment.horizontal, HorizontalAlignment::Right);
  // No style has index 9, so applying it is refused.
  EXPECT_FALSE(sheet->ApplyStyle({1, 1, 1, 1}, 9).ok());
}

TEST_F(SheetTest, MergesRefuseOverlapsAndKeepTheTopLeftValue) {
  ASSERT_TRUE(sheet->SetText(2, 2, "keep").ok());
  ASSERT_TRUE(sheet->SetText(3, 3, "dropped").ok());
  // Merging B2:D3 keeps B2's text and clears every other cell of the range, here C3.
  ASSERT_TRUE(sheet->Merge({2, 2, 3, 4}).ok());
  EXPECT_EQ(sheet->ValueAt(3, 3), CellValue{});
  EXPECT_EQ(sheet->ValueAt(2, 2), CellValue::Text("keep"));
  // Any cell inside a merge reports the whole range, and an unmerged cell reports a range of
  // itself alone.
  EXPECT_EQ(sheet->MergeArea(3, 4), (CellRange{2, 2, 3, 4}));
  EXPECT_EQ(sheet->MergeArea(1, 1), CellRange::Cell(1, 1));
  // D3:E5 shares D3 with B2:D3, and the message names both ranges in A1 notation.
  EXPECT_THAT(sheet->Merge({3, 4, 5, 5}).message(), HasSubstr("Cannot merge D3:E5: it overlaps the merged range B2:D3"));
  // B4:D5 begins on the row after B2:D3 ends, so the two ranges touch but share no cell.
  EXPECT_TRUE(sheet->Merge({4, 2, 5, 4}).ok()) << "adjacent is fine";
  EXPECT_TRUE(sheet->Merge({7, 7, 7, 7}).ok());
  EXPECT_EQ(sheet->merges().size(), 2u) << "a single cell merges nothing";
}

TEST_F(SheetTest, SizesReadBackAsExcelRoundsThem) {
  // The default width is 8.43 characters, which is 64 pixels.
  EXPECT_DOUBLE_EQ(sheet->ColumnWidth(1), 8.43);
  EXPECT_EQ(sheet->ColumnPixels(1), 64);
  ASSERT_TRUE(sheet->SetColumnWidth(2, 3, 20).ok());
  EXPECT_DOUBLE_EQ(sheet->ColumnWidth(3), 20);
  // Widths are kept in whole pixels, so a requested 10.1 comes back as the nearest width that fits
  // a pixel count.
  ASSERT_TRUE(sheet->SetColumnWidth(4, 4, 10.1).ok());
  EXPECT_DOUBLE_EQ(sheet->ColumnWidth(4), 10.14) << "whole pixels: 76";
  // A width of 256 and a height of 410 are both past the largest allowed.
  EXPECT_FALSE(sheet->SetColumnWidth(1, 1, 256).ok());
  ASSERT_TRUE(sheet->SetRowHeight(2, 2, 30).ok());
  EXPECT_DOUBLE_EQ(sheet->RowHeight(2), 30);
  // A new default row height replaces even the 30 that was set on row 2 just before.
  ASSERT_TRUE(sheet->SetDefaultRowHeight(12.75).ok());
  EXPECT_DOUBLE_EQ(sheet->RowHeight(2), 12.75) << "the default applies to every row";
  EXPECT_FALSE(sheet->SetRowHeight(1, 1, 410).ok());
}

}  // namespace
}  // namespace tabulyx::office::spreadsheet
