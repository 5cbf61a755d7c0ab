// The worked example of the text layout and its nested-axis variants.
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using WorkedExampleTest = RenderTest;

// Every line, the last included, ends in CRLF, as in the written file.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Four empty annotation lines, as every table without annotation texts has.
const std::vector<std::string> kEmptyAnnotations = {R"("",)", R"("",)", R"("",)", R"("",)"};

// Appends the parts in order into one list of expected lines.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The example properties carry an empty Destination; it is replaced with this test's path so the
// file lands in the test folder.
TEST_F(WorkedExampleTest, ReproducesTheExampleFileByteForByte) {
  std::string properties = ReadExample("text_worked_example.properties.xml");
  const std::string no_destination = "<name>Destination</name><type>8</type><value><![CDATA[]]>";
  const std::size_t at = properties.find(no_destination);
  // Guards the replace: if the example's exact text ever differs, the test fails here instead of
  // rendering to an empty destination.
  ASSERT_NE(at, std::string::npos);
  properties.replace(at, no_destination.size(),
                     "<name>Destination</name><type>8</type><value><![CDATA[" + Destination() + "]]>");

  // RenderText is called directly, not through RenderBytes, because the properties come from the
  // example file rather than from PropertiesXml.
  RenderText(com::Widen(ReadExample("text_worked_example.xml")), com::Widen(properties), false, services_);

  // Four prologue lines, the title and three header annotations, the top axis, two lines per side
  // element (counts, then percentages behind an empty first field), four footer annotations and
  // the form feed.
  const std::vector<std::string> expected = {
      "",
      R"("")",
      R"("")",
      "",
      R"("Table 1",)",
      R"("",)",
      R"("",)",
      R"("",)",
      R"(,"Gender",,)",
      R"(,Male,Female,,)",
      R"("Age",)",
      R"("Young","10","12",)",
      R"(,"50%","40%",)",
      R"("Old","10","18",)",
      R"(,"50%","60%",)",
      R"("",)",
      R"("",)",
      R"("",)",
      R"("",)",
      "\f",
  };
  // The expected text is encoded as UTF-16LE with a BOM, so this compares the exact bytes written.
  EXPECT_EQ(ReadBytes(Destination()), Utf16LeFile(JoinLines(expected)));
  EXPECT_TRUE(launched_.empty());
}

// On a nested side each outer element gets its element line, then the inner heading and inner
// elements with cells; after the first, the outer variable's heading repeats without quotes.
TEST_F(WorkedExampleTest, NestedSideRepeatsTheOuterHeaderUnquoted) {
  TestTable table;
  table.side = {{"gender", "Gender", {E("Male"), E("Female")}, {{"age", "Age", {E("Young"), E("Old")}}}}};
  table.top = {{"region", "Region", {E("North"), E("South")}}};
  // Rows follow side order: Male/Young, Male/Old, Female/Young, Female/Old.
  table.rows = {Cells({"1", "2"}), Cells({"3", "4"}), Cells({"5", "6"}), Cells({"7", "8"})};

  EXPECT_EQ(RenderTableLines(TablesXml({table})),
            Concat({kEmptyAnnotations,
                    {R"(,"Region",,)", R"(,North,South,,)", R"("Gender",)", R"("Male",)", R"("Age",)",
                     R"("Young","1","2",)", R"("Old","3","4",)", R"(Gender,)", R"("Female",)", R"("Age",)",
                     R"("Young","5","6",)", R"("Old","7","8",)"},
                    kEmptyAnnotations,
                    {"\f"}}));
}

// On a nested top the Age heading sits above the first column of each Gender element, and the
// Gender element line leaves an empty field under each element's second column.
TEST_F(WorkedExampleTest, NestedTopPutsEachVariableAboveItsFirstColumn) {
  TestTable table;
  table.side = {{"q", "Q", {E("A"), E("B")}}};
  table.top = {{"gender", "Gender", {E("Male"), E("Female")}, {{"age", "Age", {E("Young"), E("Old")}}}}};
  // Each row holds four cells in top order: Male/Young, Male/Old, Female/Young, Female/Old.
  table.rows = {Cells({"1", "2", "3", "4"}), Cells({"5", "6", "7", "8"})};

  EXPECT_EQ(RenderTableLines(TablesXml({table})),
            Concat({kEmptyAnnotations,
                    {R"(,"Gender",,)", R"(,Male,,Female,,)", R"(,"Age",,"Age",,)", R"(,Young,Old,Young,Old,,)",
                     R"("Q",)", R"("A","1","2","3","4",)", R"("B","5","6","7","8",)"},
                    kEmptyAnnotations,
                    {"\f"}}));
}

TEST_F(WorkedExampleTest, ShallowTopBranchIsPaddedToTheDeepestLevel) {
  // A plain variable beside a nested one: its leaves get empty fields on
  // the deeper lines so the nested variable's columns stay aligned.
  TestTable table;
  table.attributes = "";
  table.side = {{"q", "Q", {E("A")}}};
  table.top = {{"total", "Total", {E("All")}},
               {"gender", "Gender", {E("Male"), E("Female")}, {{"age", "Age", {E("Young"), E("Old")}}}}};

  const std::vector<std::string> lines = RenderTableLines(TablesXml({table}));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8),
            (std::vector<std::string>{R"(,"Total","Gender",,)", R"(,All,Male,,Female,,)",
                                      R"(,,"Age",,"Age",,)", R"(,,Young,Old,Young,Old,,)"}));
}

}  // namespace
}  // namespace tabulyx::text::testing
