// Layout edge cases: unpopulated tables, missing axes, annotations off, cell item lines, hidden elements.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using EdgeCaseTest = RenderTest;
using Lines = std::vector<std::string>;

// Four annotation lines, each an empty quoted text followed by the delimiter. Unpopulated tables
// write them once for the header and once for the footer.
const Lines kEmptyAnnotations = {R"("",)", R"("",)", R"("",)", R"("",)"};

// The lines between the top axis and the footer of a table whose top axis
// is one variable (two lines).
Lines BodyLines(const Lines& table_lines) {
  // Layout assumed: four header annotation lines, two top-axis lines, then the body, then four
  // footer annotation lines and the table delimiter line. Output shorter than 4 + 2 + 5 = 11 lines
  // has no body, so it yields an empty list rather than an invalid range.
  if (table_lines.size() < 4 + 2 + 5) return {};
  // Skips the 4 annotation lines and the 2 top-axis lines, and drops the 5 trailing lines.
  return Lines(table_lines.begin() + 6, table_lines.end() - 5);
}

// With IsPopulated="false", the two item lines per side element and the eight row values are all
// ignored. Only the axis labels are written: top element labels bare, variable and side labels
// quoted.
TEST_F(EdgeCaseTest, UnpopulatedTableShowsItsAxesWithoutData) {
  TestTable table = AgeByGender();
  table.attributes = R"(IsPopulated="false")";
  table.cell_items = 2;
  table.rows = {Cells({"1", "2", "3", "4"}), Cells({"5", "6", "7", "8"})};

  Lines expected = kEmptyAnnotations;
  for (const char* line : {R"(,"Gender",,)", R"(,Male,Female,,)", R"("Age",)", R"("Young",)", R"("Old",)"}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), kEmptyAnnotations.begin(), kEmptyAnnotations.end());
  // The default TableDelimiter setting ends the table on a line of its own, because lines are
  // split at CRLF.
  expected.push_back("\f");
  EXPECT_EQ(RenderTableLines(TablesXml({table})), expected);
}

TEST_F(EdgeCaseTest, PopulatedTableWithoutSideHasOneUnlabelledLinePerCellItem) {
  TestTable table = AgeByGender();
  table.side.reset();
  table.cell_items = 2;
  table.rows = {Cells({"m1", "m2", "f1", "f2"})};

  // No "Age" line appears, and the item lines carry an empty label field, because there is no side
  // variable.
  EXPECT_EQ(BodyLines(RenderTableLines(TablesXml({table}))), (Lines{R"(,"m1","f1",)", R"(,"m2","f2",)"}));
}

// Without a top axis, each side leaf reads only c1 of its own row, one row per leaf in order.
TEST_F(EdgeCaseTest, PopulatedTableWithoutTopReadsOneColumn) {
  TestTable table = AgeByGender();
  table.top.reset();
  table.rows = {Cells({"y"}), Cells({"o"})};

  const Lines lines = RenderTableLines(TablesXml({table}));
  // The body starts at 4, not 6, because a missing top axis writes no axis lines.
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end() - 5), (Lines{R"("Age",)", R"("Young","y",)", R"("Old","o",)"}));
}

// The 14 lines are: 4 header annotations, 2 top-axis lines, 3 side lines ("Age", "Young", "Old"),
// 4 footer annotations and the delimiter. Turning annotations off keeps every line and empties
// only its content.
TEST_F(EdgeCaseTest, AnnotationsOffLeaveOnlyTheDelimiter) {
  TestTable table = AgeByGender();
  table.attributes = "";
  table.annotations = {"Title", "Left", "Center", "Right", "FTitle", "FLeft", "FCenter", "FRight"};

  const Lines on = RenderTableLines(TablesXml({table}));
  ASSERT_EQ(on.size(), 14u);
  EXPECT_EQ(Lines(on.begin(), on.begin() + 4),
            (Lines{R"("Title",)", R"("Left",)", R"("Center",)", R"("Right",)"}));
  EXPECT_EQ(Lines(on.end() - 5, on.end()),
            (Lines{R"("FTitle",)", R"("FLeft",)", R"("FCenter",)", R"("FRight",)", "\f"}));

  // The empty type keeps the setting's default type, and only the value changes to "0".
  const Lines off = RenderTableLines(TablesXml({table}), {{"DisplayAnnotations", "", "0"}});
  ASSERT_EQ(off.size(), 14u);
  EXPECT_EQ(Lines(off.begin(), off.begin() + 4), Lines(4, ","));
  EXPECT_EQ(Lines(off.end() - 5, off.end()), (Lines{",", ",", ",", ",", "\f"}));
}

// The first cell item shares the element's labelled line. Each further item gets its own line with
// an empty label field. The row has three values, but with one item only "a1" is read.
TEST_F(EdgeCaseTest, EachCellItemAfterTheFirstGetsAnUnlabelledLine) {
  struct Case {
    std::size_t items;
    Lines body;
  };
  const Case cases[] = {
      {1, {R"("Young","a1",)"}},
      {3, {R"("Young","a1",)", R"(,"a2",)", R"(,"a3",)"}},
  };
  for (const Case& c : cases) {
    TestTable table;
    table.side = {{"age", "Age", {E("Young")}}};
    table.top = {{"gender", "Gender", {E("All")}}};
    table.cell_items = c.items;
    table.rows = {Cells({"a1", "a2", "a3"})};
    const Lines lines = RenderTableLines(TablesXml({table}));
    // 7 lines come before the body: four annotations, two top-axis lines and the "Age" line.
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(Lines(lines.begin() + 7, lines.end() - 5), c.body) << c.items << " cell items";
  }
}

// Both cases give the same output. When only hidden, Male still owns c1 and c2, so Female reads c3
// and c4. When Male has no values either, the row holds Female's values alone at c1 and c2.
TEST_F(EdgeCaseTest, HiddenTopElementShiftsAttributesOnlyWhenItHasValues) {
  struct Case {
    const char* hidden_male;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      {R"(ShownOnTable="false")", {"m1", "m2", "f1", "f2"}},
      {R"(ShownOnTable="false" HasCellValues="false")", {"f1", "f2"}},
  };
  for (const Case& c : cases) {
    TestTable table;
    table.side = {{"age", "Age", {E("Young")}}};
    table.top = {{"gender", "Gender", {E("Male", c.hidden_male), E("Female")}}};
    table.cell_items = 2;
    table.rows = {Cells(c.row)};
    EXPECT_EQ(RenderTableLines(TablesXml({table})),
              (Lines{R"("",)", R"("",)", R"("",)", R"("",)", R"(,"Gender",,)", R"(,Female,,)", R"("Age",)",
                     R"("Young","f1",)", R"(,"f2",)", R"("",)", R"("",)", R"("",)", R"("",)", "\f"}))
        << c.hidden_male;
  }
}

// The hidden Young row r0 is consumed but not written, so Old reads r1.
TEST_F(EdgeCaseTest, HiddenSideElementWithValuesSkipsItsRow) {
  TestTable table = AgeByGender();
  table.side = {{"age", "Age", {E("Young", R"(ShownOnTable="false")"), E("Old")}}};
  table.rows = {Cells({"y1", "y2"}), Cells({"o1", "o2"})};

  EXPECT_EQ(BodyLines(RenderTableLines(TablesXml({table}))), (Lines{R"("Age",)", R"("Old","o1","o2",)"}));
}

// A leaf without values takes no row. Young still writes its label line and a bare delimiter line
// for its second item, and Old reads r0. Old's items interleave as c1 and c3, then c2 and c4.
TEST_F(EdgeCaseTest, SideLeafWithoutValuesHasNoCells) {
  TestTable table = AgeByGender();
  table.side = {{"age", "Age", {E("Young", R"(HasCellValues="false")"), E("Old")}}};
  table.cell_items = 2;
  table.rows = {Cells({"o1", "o2", "o3", "o4"})};

  EXPECT_EQ(BodyLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"("Age",)", R"("Young",)", ",", R"("Old","o1","o3",)", R"(,"o2","o4",)"}));
}

// The valueless Male column writes an empty quoted field and consumes no attribute, so Female
// reads c1.
TEST_F(EdgeCaseTest, TopLeafWithoutValuesGivesEmptyQuotedCells) {
  TestTable table = AgeByGender();
  table.top = {{"gender", "Gender", {E("Male", R"(HasCellValues="false")"), E("Female")}}};
  table.rows = {Cells({"y"}), Cells({"o"})};

  EXPECT_EQ(BodyLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"("Age",)", R"("Young","","y",)", R"("Old","","o",)"}));
}

// Male has no values, so both nested Age columns under it write "". Female's Young and Old read c1
// and c2.
TEST_F(EdgeCaseTest, NoValuesAreInheritedByNestedVariables) {
  TestTable table;
  table.side = {{"q", "Q", {E("A")}}};
  table.top = {{"gender", "Gender", {E("Male", R"(HasCellValues="false")"), E("Female")},
                {{"age", "Age", {E("Young"), E("Old")}}}}};
  table.rows = {Cells({"fy", "fo"})};

  const Lines lines = RenderTableLines(TablesXml({table}));
  ASSERT_GT(lines.size(), 9u);
  // Index 9 follows the four annotation lines, four top-axis lines (two per nesting level) and the
  // "Q" line.
  EXPECT_EQ(lines[9], R"("A","","","fy","fo",)");
}

TEST_F(EdgeCaseTest, TableDelimiterFollowsEveryTable) {
  TestTable first = AgeByGender();
  first.attributes = "";
  TestTable second = first;
  second.name = "T2";

  // TableDelimiter 59 writes ";" in place of the form feed. Each of the two tables keeps the 14
  // lines counted above, after the 4-line prologue.
  const Lines lines = RenderLines(TablesXml({first, second}), {{"TableDelimiter", "", "59"}});
  ASSERT_EQ(lines.size(), 4u + 2 * 14);
  EXPECT_EQ(lines[4 + 13], ";");
  EXPECT_EQ(lines.back(), ";");
  // Exactly two: one delimiter after each table, including the last.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ";"), 2);
}

// The prologue is an empty line, the quoted data-set description, the quoted document description
// and an empty line. Missing values give empty quoted texts.
TEST_F(EdgeCaseTest, DocumentWithoutTablesHasOnlyThePrologue) {
  EXPECT_EQ(RenderLines("<Document/>"), (Lines{"", R"("")", R"("")", ""}));
  // The document's Description loses its outer spaces and has its inner quotes doubled, the same
  // rules as Quoted.
  EXPECT_EQ(RenderLines(TablesXml({}, R"(Description="  Wave &quot;12&quot; ")", "Tracker")),
            (Lines{"", R"("Tracker")", R"("Wave ""12""")", ""}));
}

}  // namespace
}  // namespace tabulyx::text::testing
