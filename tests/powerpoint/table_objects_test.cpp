// The worksheet object of a table slide: the Excel export's table layout,
// with what differs in a slide's worksheet (centring in the columns the
// object shows, no page setup, labels, merged column proportions).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "tests/excel/excel_render_fixture.h"
#include "tests/excel/layout_checks_fixture.h"
#include "tests/powerpoint/slide_render_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

using office::presentation::OleObject;
using office::spreadsheet::Worksheet;

const Changes kTablesOnly = {{"DisplayOption", "Table Only"}, {"DisplayTitleSlide", "0"}};

// The worksheet object of slide `index` (1-based) of the rendered deck.
OleObject& ObjectOnSlide(SlideRender& render, int index) {
  office::presentation::Slide* slide = render.deck().slides().Item(index);
  EXPECT_NE(slide, nullptr);
  for (int i = 1; i <= slide->shapes().Count(); ++i) {
    if (OleObject* object = slide->shapes().Item(i)->OLEFormat()) return *object;
  }
  ADD_FAILURE() << "slide " << index << " has no object";
  static OleObject none;
  return none;
}

TEST(PowerPointTableObjects, TheWorkedExampleIsTheExcelLayoutCentredInFourteenColumns) {
  auto render = RenderSlides(ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/html_worked_example.xml"), kTablesOnly);
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  OleObject& object = ObjectOnSlide(*render, 1);
  EXPECT_EQ(object.kind(), OleObject::Kind::Worksheet);
  const Worksheet& sheet = object.Object().worksheet(0);
  // Two side heading columns and two value columns: (14 - 4) / 2 = 5 columns to the left.
  ExpectWorkedExampleCells(sheet, 1, 6);
  EXPECT_EQ(sheet.default_row_height(), 12.75);
  // Only the table is in the object: no annotations, no page setup.
  EXPECT_FALSE(sheet.page_setup().landscape);
  EXPECT_FALSE(sheet.page_setup().title_rows.has_value());
  // Gridlines off; activated twice and closed, which records what it shows.
  EXPECT_FALSE(object.display_gridlines());
  EXPECT_EQ(object.activations(), 2);
  EXPECT_TRUE(object.closed());
  EXPECT_EQ(object.ShownRange().last_column, 9);

  // The embedded package holds the same cells.
  const auto* saved = ObjectOf(render->saved.slides.at(0));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->prog_id, "Excel.Sheet.12");
  office::spreadsheet::XlsxWorkbook book;
  ASSERT_TRUE(office::spreadsheet::ReadXlsx(saved->embedded_bytes, book).ok());
  ASSERT_NE(book.sheets.at(0).Cell(3, 8), nullptr);
  EXPECT_EQ(book.sheets[0].Cell(3, 8)->value.number, 10);
  ASSERT_TRUE(book.ole_size.has_value());
  EXPECT_FALSE(saved->picture_bytes.empty());
}

TEST(PowerPointTableObjects, NarrowTablesAreCentredInTheColumnsTheObjectShows) {
  struct Case {
    int top_leaves;  // with one side variable, two heading columns
    int first_column;
  };
  const Case cases[] = {{4, 5}, {10, 2}, {11, 1}, {12, 1}, {20, 1}};
  for (const Case& c : cases) {
    std::vector<std::string> top;
    for (int i = 1; i <= c.top_leaves; ++i) top.push_back("M" + std::to_string(i));
    auto render = RenderSlides(SimpleReport(1, {"E1", "E2"}, top), kTablesOnly);
    const Worksheet& sheet = ObjectOnSlide(*render, 1).Object().worksheet(0);
    EXPECT_EQ(Shown(sheet, 3, c.first_column), "Variable A") << c.top_leaves;
    EXPECT_EQ(Shown(sheet, 1, c.first_column + 2), "Variable G") << c.top_leaves;
  }
}

TEST(PowerPointTableObjects, AnEmptyVariableLabelShowsTheOtherOfLabelAndName) {
  struct Case {
    const char* use_labels;
    const char* variable;  // attributes of the side variable
    const char* shown;
  };
  const Case cases[] = {
      {"-1", "Name=\"A\" Label=\"\"", "A"},
      {"0", "Name=\"A\" Label=\"Variable A\"", "A"},
      {"-1", "Name=\"A\" Label=\"Variable A\"", "Variable A"},
  };
  for (const Case& c : cases) {
    std::string report = SimpleReport(1, {"E1"}, {"M1"});
    const std::string own = "<Axis Name=\"A\" Label=\"Variable A\">";
    report.replace(report.find(own), own.size(), "<Axis " + std::string(c.variable) + ">");
    auto render = RenderSlides(report, {{"DisplayOption", "Table Only"}, {"DisplayTitleSlide", "0"},
                                        {"UseVariableLabels", c.use_labels}});
    const Worksheet& sheet = ObjectOnSlide(*render, 1).Object().worksheet(0);
    EXPECT_EQ(Shown(sheet, 3, 6), c.shown) << c.variable;
  }
}

// A slide's worksheet always shows the column-proportion letters with the
// first cell item's values, one row per side element.
TEST(PowerPointTableObjects, ColumnProportionLettersJoinTheFirstCellItem) {
  std::string report = SimpleReport(1, {"E1", "E2"}, {"M1", "M2"});
  report.replace(report.find("<CellItem Type=\"Count\" Decimals=\"0\"/>"), 36,
                 "<CellItem Type=\"Count\" Decimals=\"0\"/><CellItem Type=\"ColPropResults\"/>");
  report.replace(report.find("<row c1=\"101\" c2=\"102\"/>"), 24, "<row c1=\"10\" c2=\"B\" c3=\"12\" c4=\"\"/>");
  auto render = RenderSlides(report, kTablesOnly);
  ASSERT_FALSE(render->error) << com::Narrow(render->error->description());
  const Worksheet& sheet = ObjectOnSlide(*render, 1).Object().worksheet(0);
  // Side depth 2, two columns: five columns to the left; the values start at (3, 8).
  EXPECT_EQ(Shown(sheet, 3, 8), "10B");
  EXPECT_EQ(Shown(sheet, 3, 9), "12");
  EXPECT_EQ(Shown(sheet, 4, 6), "");  // E2 follows at once: no second row for E1
  EXPECT_EQ(Shown(sheet, 4, 7), "Label E2");
}

}  // namespace
}  // namespace tabulyx::testing
