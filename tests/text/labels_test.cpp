// Labels or names per settings on both axes, profile tables and the heading id line.
#include <string>
#include <vector>

#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using LabelTest = RenderTest;
using Lines = std::vector<std::string>;

// Top variable gv "Gender" with element m "Male"; side variable av "Age"
// with element y "Young". Unpopulated, so only the axes are written.
TestTable Labelled(const std::string& table_attributes) {
  TestTable table;
  table.attributes = table_attributes;
  table.top = {{"gv", "Gender", {Elem{"m", "Male"}}}};
  table.side = {{"av", "Age", {Elem{"y", "Young"}}}};
  return table;
}

// The top axis and side lines of a table with one top variable.
Lines AxisLines(const Lines& table_lines) {
  // Anything shorter than the 4 annotation lines plus the 4 footer lines and delimiter has no axis
  // lines, so it yields an empty list.
  if (table_lines.size() < 9) return {};
  // Keeps the top-axis lines and the side lines.
  return Lines(table_lines.begin() + 4, table_lines.end() - 5);
}

// Element labels decide element texts and variable labels decide variable texts. In a profile
// table, the top elements follow the variable setting instead, so case 5 shows the name "m" beside
// the label "Young".
TEST_F(LabelTest, SettingsChooseLabelsOrNames) {
  struct Case {
    const char* element_labels;
    const char* variable_labels;
    const char* table_attributes;
    Lines axes;
  };
  const Case cases[] = {
      {"-1", "-1", "", {R"(,"Gender",,)", R"(,Male,,)", R"("Age",)", R"("Young",)"}},
      {"0", "-1", "", {R"(,"Gender",,)", R"(,m,,)", R"("Age",)", R"("y",)"}},
      {"-1", "0", "", {R"(,"gv",,)", R"(,Male,,)", R"("av",)", R"("Young",)"}},
      {"0", "0", "", {R"(,"gv",,)", R"(,m,,)", R"("av",)", R"("y",)"}},
      // In a profile table the top elements follow the variable-label setting.
      {"-1", "0", R"(Type="Profile")", {R"(,"gv",,)", R"(,m,,)", R"("av",)", R"("Young",)"}},
      {"0", "-1", R"(Type="Profile")", {R"(,"Gender",,)", R"(,Male,,)", R"("Age",)", R"("y",)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AxisLines(RenderTableLines(TablesXml({Labelled(c.table_attributes)}),
                                         {{"UseElementLabels", "", c.element_labels},
                                          {"UseVariableLabels", "", c.variable_labels}})),
              c.axes)
        << "element labels " << c.element_labels << ", variable labels " << c.variable_labels << ", "
        << c.table_attributes;
  }
}

TEST_F(LabelTest, MissingLabelFallsBackToTheNameExceptOnTopElements) {
  TestTable table;
  table.attributes = "";
  // std::nullopt omits the Label attribute from the generated XML.
  table.top = {{"gv", std::nullopt, {Elem{"m", std::nullopt}, Elem{"f", "Female"}}}};
  table.side = {{"av", std::nullopt, {Elem{"y", std::nullopt}}}};

  // Variables and side elements without a label fall back to their name. A top element without a
  // label leaves its field empty.
  EXPECT_EQ(AxisLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"(,"gv",,)", R"(,,Female,,)", R"("av",)", R"("y",)"}));
}

// Variable labels and side element labels go through Quoted, so outer spaces are trimmed and
// quotes doubled. Top element labels go through BareOrQuoted, so "  Male  " keeps its spaces.
TEST_F(LabelTest, QuotedTextsLoseOuterSpacesAndDoubleTheirQuotes) {
  TestTable table;
  table.attributes = "";
  table.top = {{"gv", R"(  The "top"  )", {Elem{"m", "  Male  "}, Elem{"f", "Yes, definitely"}, Elem{"q", R"(a "b")"}}}};
  table.side = {{"av", " Age ", {Elem{"y", R"(  say "hi" )"}}}};

  // Top elements stand bare unless they hold the delimiter or a quote.
  EXPECT_EQ(AxisLines(RenderTableLines(TablesXml({table}))),
            (Lines{R"(,"The ""top""",,)", R"(,  Male  ,"Yes, definitely","a ""b""",,)", R"("Age",)",
                   R"("say ""hi""",)"}));
}

// The side variable and its nested X are repeated under each Age element. "Age, band" holds the
// comma delimiter and stays quoted each time.
TEST_F(LabelTest, RepeatedSideHeaderIsQuotedOnlyWhenItWouldSplitTheLine) {
  TestTable table;
  table.attributes = "";
  table.top = {{"gv", "Gender", {E("m")}}};
  table.side = {{"av", "Age, band", {E("A"), E("B")}, {{"x", "X", {E("x1")}}}}};

  const Lines lines = RenderTableLines(TablesXml({table}));
  // 19 lines: 4 annotations, 2 top-axis lines, 8 side lines, 4 footer annotations and the
  // delimiter.
  ASSERT_EQ(lines.size(), 4u + 2 + 8 + 5);
  EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 14),
            (Lines{R"("Age, band",)", R"("A",)", R"("X",)", R"("x1",)", R"("Age, band",)", R"("B",)", R"("X",)",
                   R"("x1",)"}));
}

// A third top line appears when any heading, top or side, has a HeadingId. Each top leaf shows its
// id quoted, or "" if it has none. Empty ids add no line. The fourth Elem field is the heading's
// extra attributes.
TEST_F(LabelTest, HeadingIdsAddALineUnderTheTopLeaves) {
  struct Case {
    const char* what;
    std::vector<Variable> top;
    std::vector<Variable> side;
    Lines top_lines;
  };
  const Case cases[] = {
      {"ids on the top",
       {{"gv", "Gender", {Elem{"m", "Male", "", R"(HeadingId="A")"}, E("f")}}},
       {{"av", "Age", {E("y")}}},
       {R"(,"Gender",,)", R"(,Male,f,,)", R"(,"A","",,)"}},
      {"ids on the side only",
       {{"gv", "Gender", {E("m")}}},
       {{"av", "Age", {Elem{"y", "y", "", R"(HeadingId="Z")"}}}},
       {R"(,"Gender",,)", R"(,m,,)", R"(,"",,)"}},
      {"empty ids",
       {{"gv", "Gender", {Elem{"m", "m", "", R"(HeadingId="")"}}}},
       {{"av", "Age", {E("y")}}},
       {R"(,"Gender",,)", R"(,m,,)"}},
  };
  for (const Case& c : cases) {
    TestTable table;
    table.attributes = "";
    table.top = c.top;
    table.side = c.side;
    const Lines lines = RenderTableLines(TablesXml({table}));
    ASSERT_GE(lines.size(), 4 + c.top_lines.size()) << c.what;
    EXPECT_EQ(Lines(lines.begin() + 4, lines.begin() + 4 + c.top_lines.size()), c.top_lines) << c.what;
    // The side variable follows straight after, so no further top line was added.
    EXPECT_EQ(lines[4 + c.top_lines.size()], R"("Age",)") << c.what;
  }
}

}  // namespace
}  // namespace tabulyx::text::testing
