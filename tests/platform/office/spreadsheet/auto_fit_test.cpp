// Auto-fit against measured text: the fonts' real widths (Liberation Sans
// for Arial), displayed numbers, merged cells left out.
#include "platform/office/spreadsheet/auto_fit.h"

#include <gtest/gtest.h>

#include "platform/office/spreadsheet/column_width.h"
#include "platform/office/spreadsheet/number_display.h"
#include "platform/office/spreadsheet/text_metrics.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {
namespace {

TEST(TextMetricsTest, ArialMeasuresAsExcelSizesItsRowsAndColumns) {
  const Font arial10;
  // The default-constructed Font is the one measured here, and its widest digit must equal the
  // constant that column widths are based on.
  EXPECT_EQ(MaxDigitWidth(arial10), kMaxDigitWidth) << "Excel's maximum digit width of Arial 10";
  struct Case {
    double size;
    int row_pixels;  // Excel's row heights: 11.25, 12.75, 15 points
  } cases[] = {{8, 15}, {10, 17}, {12, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Heights are in pixels. At 0.75 points per pixel, 15, 17 and 20 pixels are 11.25, 12.75 and
    // 15 points.
    EXPECT_EQ(LineHeight({.size = c.size}), c.row_pixels);
  }
  EXPECT_GT(TextWidth({.bold = true}, "Total respondents"), TextWidth({}, "Total respondents"));
  // The four characters must average more than 10 pixels each.
  EXPECT_GT(TextWidth({}, "中文标签"), 4 * 10) << "CJK measured in a face that has it";
}

// Worked cases: General hides binary noise (0.1+0.2 shows "0.3"). A trailing comma divides by 1000
// and rounds (1234567 shows "1,235"). -0.01 at one decimal shows "0.0" with no sign. A colour
// section leaves the text unchanged, and the date format shows the plain number.
TEST(NumberDisplayTest, NumbersShowAsTheirFormatShowsThem) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {457, "General", "457"},
      {0.1 + 0.2, "General", "0.3"},
      {1234567.891, "general", "1234567.891"},
      {1.5e12, "General", "1.5E+12"},
      {457, "0", "457"},
      {45.678, "0.0", "45.7"},
      {0.456, "0%", "46%"},
      {0.4567, "0.0%", "45.7%"},
      {457, "0.0", "457.0"},
      {1234567, "#,##0", "1,234,567"},
      {1234.5, "#,##0.00", "1,234.50"},
      {1234567, "#,##0,", "1,235"},
      {-5, "0.0;(0.0)", "(5.0)"},
      {-5, "0.0", "-5.0"},
      {-0.01, "0.0", "0.0"},
      {0, "0.0;-0.0;\"zero\"", "zero"},
      {12.5, "\"$\"0.00", "$12.50"},
      {12.5, "0.0\\ \"pts\"", "12.5 pts"},
      {12345, "0.00E+00", "1.23E+04"},
      {3, "[Red]0", "3"},
      {45000, "yyyy-mm-dd", "45000"},
      {7, "@", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(DisplayedNumber(c.value, c.format), c.shown);
  }
}

// Each test gets a fresh workbook holding one sheet "T1". If adding it fails, the ASSERT in SetUp
// stops the test before it uses the null sheet.
class AutoFitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(book.AddWorksheet("T1", &sheet).ok()); }
  Workbook book;
  Worksheet* sheet = nullptr;
};

TEST_F(AutoFitTest, ALongLabelWidensItsColumnAndAShortOneNarrowsIt) {
  const std::string label = "A rather long element label for a column";
  ASSERT_TRUE(sheet->SetText(1, 1, label).ok());
  ASSERT_TRUE(sheet->SetText(1, 2, "ab").ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 3).ok());
  // A fitted column is the widest text plus kCellPadding plus one pixel.
  EXPECT_EQ(sheet->ColumnPixels(1), TextWidth({}, label) + kCellPadding + 1);
  // A short text makes the column narrower than 64 pixels instead of keeping a minimum width.
  EXPECT_LT(sheet->ColumnPixels(2), 64);
  EXPECT_DOUBLE_EQ(sheet->ColumnWidth(3), 8.43) << "an empty column keeps its width";
}

TEST_F(AutoFitTest, TheFontAndTheLongestLineCount) {
  ASSERT_TRUE(sheet->SetText(1, 1, "short\nthe longest line here\nmid").ok());
  ASSERT_TRUE(sheet->SetText(1, 2, "the longest line here").ok());
  ASSERT_TRUE(sheet->Format({1, 2, 1, 2}, {.font_size = 12, .bold = true}).ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 2).ok());
  // A multi-line cell counts only its widest line. Column 2 holds that same line in 12-point bold,
  // so it must come out wider.
  EXPECT_EQ(sheet->ColumnPixels(1), TextWidth({}, "the longest line here") + kCellPadding + 1);
  EXPECT_GT(sheet->ColumnPixels(2), sheet->ColumnPixels(1));
}

TEST_F(AutoFitTest, MergedCellsAreLeftOut) {
  ASSERT_TRUE(sheet->SetText(1, 1, "A variable label merged across three columns").ok());
  ASSERT_TRUE(sheet->Merge({1, 1, 1, 3}).ok());
  ASSERT_TRUE(sheet->SetText(2, 1, "abc").ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 3).ok());
  // Only the unmerged "abc" in row 2 sets the width; the long merged heading in row 1 is not
  // counted.
  EXPECT_EQ(sheet->ColumnPixels(1), TextWidth({}, "abc") + kCellPadding + 1);
}

TEST_F(AutoFitTest, NumbersCountAsDisplayed) {
  ASSERT_TRUE(sheet->SetNumber(1, 1, 0.123456789).ok());
  ASSERT_TRUE(sheet->SetNumber(1, 2, 0.123456789).ok());
  ASSERT_TRUE(sheet->Format({1, 2, 1, 2}, {.number_format = "0%"}).ok());
  ASSERT_TRUE(sheet->SetFormula(1, 3, "=A1*1000000", CellValue::Number(123456.789)).ok());
  ASSERT_TRUE(sheet->Format({1, 3, 1, 3}, {.number_format = "#,##0"}).ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 3).ok());
  // General shows all nine decimals, "0%" gives "12%", and the formula cell is measured by its
  // cached value 123456.789 shown as "123,457".
  EXPECT_EQ(sheet->ColumnPixels(1), TextWidth({}, "0.123456789") + kCellPadding + 1);
  EXPECT_EQ(sheet->ColumnPixels(2), TextWidth({}, "12%") + kCellPadding + 1);
  EXPECT_EQ(sheet->ColumnPixels(3), TextWidth({}, "123,457") + kCellPadding + 1);
}

TEST_F(AutoFitTest, RotatedTextTakesItsHeightAcrossTheColumn) {
  ASSERT_TRUE(sheet->SetText(1, 1, "A long side variable label").ok());
  ASSERT_TRUE(sheet->Format({1, 1, 1, 1}, {.font_size = 10, .bold = true, .orientation = 90}).ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 1).ok());
  // Text turned 90 degrees spans the column with its line height, here that of bold 10-point text,
  // not with its length.
  EXPECT_EQ(sheet->ColumnPixels(1), LineHeight({.bold = true}) + kCellPadding + 1);
}

TEST_F(AutoFitTest, RowsFitTheirLinesAndWrappedText) {
  ASSERT_TRUE(sheet->SetText(1, 1, "one\ntwo\nthree").ok());
  ASSERT_TRUE(sheet->SetText(2, 1, "several words that will not fit in one narrow column").ok());
  ASSERT_TRUE(sheet->Format({2, 1, 2, 1}, {.wrap = true}).ok());
  ASSERT_TRUE(sheet->SetText(4, 1, "Overlongwordthatcannotfitinone narrowcolumn").ok());
  ASSERT_TRUE(sheet->Format({4, 1, 4, 1}, {.wrap = true}).ok());
  ASSERT_TRUE(sheet->SetText(3, 1, "Big").ok());
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.font_size = 12}).ok());
  ASSERT_TRUE(AutoFitRows(*sheet, 1, 6).ok());
  // Three lines of 17 pixels are 51 pixels, which is 38.25 points.
  EXPECT_DOUBLE_EQ(sheet->RowHeight(1), 3 * 17 * 0.75);
  // The wrapped sentence needs more than two lines in a column of default width.
  EXPECT_GT(sheet->RowHeight(2), 2 * 17 * 0.75);
  // A single 12-point line is 20 pixels, which is 15 points.
  EXPECT_DOUBLE_EQ(sheet->RowHeight(3), 15);
  // A word with no break point is still split, giving at least three lines.
  EXPECT_GE(sheet->RowHeight(4), 3 * 17 * 0.75) << "a word wider than the column is broken";
  EXPECT_DOUBLE_EQ(sheet->RowHeight(6), kDefaultRowHeight) << "a row past the written ones stays as it is";
}

TEST_F(AutoFitTest, RichTextIsMeasuredInItsLargestRunFont) {
  ASSERT_TRUE(sheet->SetText(1, 1, "Base: all").ok());
  ASSERT_TRUE(sheet->SetRichText(2, 1, {{"Base:", {.size = 14, .bold = true}}, {" all", {}}}).ok());
  ASSERT_TRUE(AutoFitRows(*sheet, 1, 2).ok());
  ASSERT_TRUE(AutoFitColumns(*sheet, 1, 1).ok());
  // The row takes the line height of the largest run font (14-point bold), converted from pixels
  // at 0.75.
  EXPECT_DOUBLE_EQ(sheet->RowHeight(2), LineHeight({.size = 14, .bold = true}) * 0.75);
  EXPECT_GT(sheet->RowHeight(2), sheet->RowHeight(1));
  // The whole text, including the plain " all" part, is measured in the largest run's font.
  EXPECT_EQ(sheet->ColumnPixels(1), TextWidth({.size = 14, .bold = true}, "Base: all") + kCellPadding + 1);
}

}  // namespace
}  // namespace tabulyx::office::spreadsheet
