// Input that does not fit its axes, odd names, deep nesting, oversized tables: sound output or a clear error.
#include <string>
#include <vector>

#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using RobustnessTest = RenderTest;
using Lines = std::vector<std::string>;

// The side lines of a table with one top variable (the lines between the
// top axis and the footer).
Lines SideLines(const Lines& table_lines) {
  // A table with one top variable has four annotation lines and two top-axis lines before its side
  // and four annotation lines plus the form feed after it, so the side runs from index 6 to five
  // lines before the end; fewer than 11 lines would make that range invalid, so an empty list is
  // returned instead.
  if (table_lines.size() < 11) return {};
  return Lines(table_lines.begin() + 6, table_lines.end() - 5);
}

// Each case fills the two side positions of AgeByGender (Young, Old) with rows that do not match
// them; missing rows and attributes must give empty cells rather than a failure, and extra rows
// are dropped.
TEST_F(RobustnessTest, RowsAndAttributesThatDoNotMatchThePositionsGiveEmptyCells) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Lines side;
  };
  // In the third case only the exact names c1 and c2 fill columns: c9 lies beyond the two columns,
  // and c02, c2x, C2 and c0 match no column, so Young keeps only y2 and Old only o1.
  const Case cases[] = {
      {"fewer rows than positions", {Cells({"y1", "y2"})},
       {R"("Age",)", R"("Young","y1","y2",)", R"("Old","","",)"}},
      {"more rows than positions", {Cells({"y1", "y2"}), Cells({"o1", "o2"}), Cells({"x1", "x2"})},
       {R"("Age",)", R"("Young","y1","y2",)", R"("Old","o1","o2",)"}},
      {"missing and misnamed attributes", {R"(c2="y2" c9="x")", R"(c1="o1" c02="x" c2x="x" C2="x" c0="x")"},
       {R"("Age",)", R"("Young","","y2",)", R"("Old","o1","",)"}},
  };
  for (const Case& c : cases) {
    TestTable table = AgeByGender();
    table.rows = c.rows;
    // The case's description is attached so a failure names which mismatch broke.
    EXPECT_EQ(SideLines(RenderTableLines(TablesXml({table}))), c.side) << c.what;
  }
}

// With cell_items set to 0 the renderer still reads one value per cell, so each side element gives
// a single line with both values.
TEST_F(RobustnessTest, PopulatedTableWithoutCellItemsReadsOneValuePerCell) {
  TestTable table = AgeByGender();
  table.cell_items = 0;
  table.rows = {Cells({"y1", "y2"}), Cells({"o1", "o2"})};

  EXPECT_EQ(SideLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"("Age",)", R"("Young","y1","y2",)", R"("Old","o1","o2",)"}));
}

TEST_F(RobustnessTest, HiddenTopElementSkipsOnlyTheValuesItHas) {
  // Male is hidden; under it only Young has values, so the row holds
  // MaleYoung then FemaleYoung and nothing for either Old.
  TestTable table;
  table.side = {{"q", "Q", {E("A")}}};
  table.top = {{"gender", "Gender", {E("Male", R"(ShownOnTable="false")"), E("Female")},
                {{"age", "Age", {E("Young"), E("Old", R"(HasCellValues="false")")}}}}};
  table.rows = {Cells({"MY", "FY"})};

  // 15 lines: four annotations, four top-axis lines (a heading and an element line for each of the
  // two nested variables), the Q heading, one element line, then four annotations and the form
  // feed.
  const Lines lines = RenderTableLines(TablesXml({table}));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(Lines(lines.begin() + 4, lines.begin() + 10),
            (Lines{R"(,"Gender",,)", R"(,Female,,)", R"(,"Age",,)", R"(,Young,Old,,)", R"("Q",)",
                   R"("A","FY","",)"}));
}

// Apostrophes pass through unchanged, while a double quote inside a quoted field is doubled, so
// say "hi" comes out as "say ""hi""".
TEST_F(RobustnessTest, NamesWithQuotesAndApostrophesResolve) {
  TestTable table;
  table.side = {{"don't", "Don't", {E("O'Brien"), E(R"(say "hi")")}}};
  table.top = {{"it's", "It's", {E("a'b")}}};
  table.rows = {Cells({"1"}), Cells({"2"})};

  EXPECT_EQ(SideLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"("Don't",)", R"("O'Brien","1",)", R"("say ""hi""","2",)"}));
}

// Builds a chain of 100 side variables, v0 outermost and v99 innermost, each with one element.
TEST_F(RobustnessTest, DeeplyNestedSideRenders) {
  Variable innermost{"v99", "V99", {E("e99")}};
  // Each pass wraps the current chain in the next outer variable, from level 98 down to 0.
  for (int level = 98; level >= 0; --level) {
    const std::string n = std::to_string(level);
    innermost = Variable{"v" + n, "V" + n, {E("e" + n)}, {innermost}};
  }
  TestTable table;
  table.side = {{innermost}};
  table.top = {{"t", "T", {E("x")}}};
  table.rows = {Cells({"deep"})};

  const Lines lines = RenderTableLines(TablesXml({table}));
  // Four annotation lines, two top-axis lines, a heading and an element line for each of the 100
  // variables (200), and five footer lines.
  ASSERT_EQ(lines.size(), 4u + 2 + 200 + 5);
  // The last side line, at index 4 + 2 + 199, is the innermost element carrying the only value.
  EXPECT_EQ(lines[4 + 2 + 199], R"("e99","deep",)");
}

// 5000 nested elements go deeper than the XML parser accepts; the render must fail with a read
// error from document setup instead of crashing.
TEST_F(RobustnessTest, NestingBeyondTheParserLimitIsAnError) {
  std::string xml = "<Document>";
  for (int i = 0; i < 5000; ++i) xml += "<a>";
  for (int i = 0; i < 5000; ++i) xml += "</a>";
  xml += "</Document>";

  const script::ScriptError error = RenderError(xml);
  EXPECT_EQ(SourceOf(error), "CDocument::SetupDocument");
  EXPECT_THAT(DescriptionOf(error), ::testing::StartsWith("The Tables XML could not be read: "));
}

// 1 << 20 is 1,048,576 characters in a single label.
TEST_F(RobustnessTest, HugeLabelPassesThrough) {
  const std::string label(1 << 20, 'x');
  TestTable table = AgeByGender();
  // Clearing the attributes leaves the table unpopulated, so no rows are needed.
  table.attributes = "";
  table.side = {{"age", label, {E("Young")}}};

  const Lines lines = RenderTableLines(TablesXml({table}));
  ASSERT_GT(lines.size(), 6u);
  // Index 6 is the side variable's heading line, after four annotation lines and two top-axis
  // lines; the label must appear whole, quoted, with its delimiter.
  EXPECT_EQ(lines[6], "\"" + label + "\",");
}

TEST_F(RobustnessTest, AstronomicallyLargeTableIsRefused) {
  // Eight nested variables of ten elements: 10^8 columns from a small file.
  std::string axis = "<Axis Name=\"v8\"><Elements>";
  for (int e = 0; e < 10; ++e) axis += "<Element Name=\"e" + std::to_string(e) + "\"/>";
  axis += "</Elements></Axis>";
  // Wraps the ten-element v8 in levels 7 down to 1, so v1 is outermost and the leaves number 10^8.
  for (int level = 7; level >= 1; --level) {
    std::string outer = "<Axis Name=\"v" + std::to_string(level) + "\"><SubAxes>" + axis + "</SubAxes><Elements>";
    for (int e = 0; e < 10; ++e) outer += "<Element Name=\"e" + std::to_string(e) + "\"/>";
    axis = outer + "</Elements></Axis>";
  }
  // The table names v1 as the top's only heading and puts the nested chain under it.
  const std::string nested = R"(<Document><Tables><Table Name="Big"><Axes><Axis Name="Top">)"
                             R"(<AxisHeadings><Heading Name="v1"/></AxisHeadings><SubAxes>)" +
                             axis + "</SubAxes></Axis></Axes></Table></Tables></Document>";

  // 5000 rows by 5000 columns: each axis is fine, their cells are not.
  std::vector<Elem> many;
  // 5000 elements on each axis make 25,000,000 cells.
  for (int e = 0; e < 5000; ++e) many.push_back(E("e" + std::to_string(e)));
  TestTable wide;
  wide.name = "Big";
  wide.side = {{"rows", "Rows", many}};
  wide.top = {{"columns", "Columns", many}};

  // Both tables must be refused while rendering, with the table's name in the message.
  for (const std::string& xml : {nested, TablesXml({wide})}) {
    const script::ScriptError error = RenderError(xml);
    EXPECT_EQ(SourceOf(error), "CTable::RenderTable");
    EXPECT_THAT(DescriptionOf(error), ::testing::HasSubstr("'Big' is too large"));
  }
}

}  // namespace
}  // namespace tabulyx::text::testing
