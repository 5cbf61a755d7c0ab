/*
 * Asserts the cells the renderer lays out for the worked example at any position. Every
 * expectation is written in the coordinates the table has on an Excel table sheet, whose corner is
 * (2, 1), and shifted by the offset of the given corner. A table sheet and a slide's worksheet,
 * with the table elsewhere, are checked by the same list.
 */
#include "tests/excel/layout_checks_fixture.h"

#include <gtest/gtest.h>

#include "tests/excel/excel_render_fixture.h"

namespace tabulyx::testing {

void ExpectWorkedExampleCells(const office::spreadsheet::Worksheet& sheet, int row, int column) {
  using office::spreadsheet::CellRange;
  const int r = row - 2, c = column - 1;  // the offsets from the Excel sheet's corner (2, 1)
  EXPECT_EQ(Shown(sheet, r + 2, c + 3), "Variable G");
  EXPECT_EQ(sheet.MergeArea(r + 2, c + 3), (CellRange{r + 2, c + 3, r + 2, c + 4}));
  EXPECT_EQ(Shown(sheet, r + 3, c + 3), "Element M");
  EXPECT_EQ(Shown(sheet, r + 3, c + 4), "Element N");
  EXPECT_EQ(Shown(sheet, r + 4, c + 1), "Variable A");
  // The side variable label spans the four rows of E and F, two cell item rows each, so r + 4
  // through r + 7.
  EXPECT_EQ(sheet.MergeArea(r + 4, c + 1), (CellRange{r + 4, c + 1, r + 7, c + 1}));
  EXPECT_EQ(sheet.FormatAt(r + 4, c + 1).alignment.orientation, 90);
  EXPECT_EQ(Shown(sheet, r + 4, c + 2), "Element E");
  EXPECT_EQ(sheet.MergeArea(r + 4, c + 2), (CellRange{r + 4, c + 2, r + 5, c + 2}));
  EXPECT_EQ(Shown(sheet, r + 6, c + 2), "Element F");
  // Counts, then column percentages in italic with a percentage format.
  EXPECT_EQ(Shown(sheet, r + 4, c + 3), "10");
  EXPECT_EQ(Shown(sheet, r + 4, c + 4), "12");
  EXPECT_EQ(Shown(sheet, r + 5, c + 3), "0.5");
  EXPECT_EQ(Shown(sheet, r + 5, c + 4), "0.4");
  EXPECT_EQ(sheet.FormatAt(r + 4, c + 3).number_format, "0");
  EXPECT_EQ(sheet.FormatAt(r + 5, c + 3).number_format, "0%");
  EXPECT_TRUE(sheet.FormatAt(r + 5, c + 3).font.italic);
  EXPECT_EQ(Shown(sheet, r + 7, c + 4), "0.6");
}

}  // namespace tabulyx::testing
