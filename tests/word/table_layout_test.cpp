// One crosstab as a Word table, read back from the saved document: heading
// rows and columns with their merges, the corner, body cells with a
// paragraph per cell item in the style their row, column and item call
// for, hidden elements, nets, column headers, the size limits, and the
// other numbering of cells after a vertical merge giving the same table.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/excel/charts/chart_fixture.h"
#include "tests/word/table_view_fixture.h"
#include "tests/word/word_render_fixture.h"

namespace tabulyx::testing {
namespace {

namespace wp = office::wordprocessing;

const Settings kTableOnly = {{"DisplayAnnotations", "0"}};

std::vector<TableView> RenderTables(const std::string& xml, WordRenderOptions options = {}) {
  if (options.settings.empty()) options.settings = kTableOnly;
  auto render = RenderWord(xml, options);
  EXPECT_FALSE(render->error) << com::Narrow(render->error->description());
  return Tables(render->Saved());
}

TEST(WordTableLayout, ATopVariableOfThreeOverASideVariableOfTwo) {
  const std::string xml = TablesXml({.side = {kSideA}, .top = {{"G", {"M1", "M2", "M3"}}}});
  for (auto numbering : {wp::MergedCellNumbering::Counted, wp::MergedCellNumbering::Skipped}) {
    SCOPED_TRACE(numbering == wp::MergedCellNumbering::Counted ? "counted" : "skipped");
    const std::vector<TableView> tables = RenderTables(xml, {.numbering = numbering});
    ASSERT_EQ(tables.size(), 1u);
    const TableView& t = tables[0];
    ASSERT_EQ(t.size(), 4u);
    // Row 1: the corner over two columns and two rows, the variable over three.
    ASSERT_EQ(t[0].size(), 2u);
    EXPECT_EQ(t[0][0].span, 2);
    EXPECT_EQ(t[0][0].merge, "restart");
    EXPECT_EQ(t[0][1].text, "Var G");
    EXPECT_EQ(t[0][1].span, 3);
    EXPECT_EQ(t[0][1].styles, std::vector<std::string>{"Axis Top Variable"});
    EXPECT_EQ(Texts(t[1]), (std::vector<std::string>{"", "Label M1", "Label M2", "Label M3"}));
    EXPECT_EQ(t[1][0].merge, "continue");
    EXPECT_EQ(t[1][1].styles, std::vector<std::string>{"Axis Top Element Category"});
    // The side variable turned upward over both rows, the values beside.
    EXPECT_EQ(Texts(t[2]), (std::vector<std::string>{"Var A", "Label E1", "110", "120", "130"}));
    EXPECT_EQ(t[2][0].merge, "restart");
    EXPECT_EQ(t[2][0].direction, "btLr");
    EXPECT_EQ(t[2][0].styles, std::vector<std::string>{"Axis Side Variable"});
    EXPECT_EQ(t[2][1].styles, std::vector<std::string>{"Axis Side Element Category"});
    EXPECT_EQ(t[2][2].styles, std::vector<std::string>{"Cell TopBottom Category Count"});
    EXPECT_EQ(Texts(t[3]), (std::vector<std::string>{"", "Label E2", "210", "220", "230"}));
    EXPECT_EQ(t[3][0].merge, "continue");
  }
}

// Word builds that no longer count a cell continuing a vertical merge are
// addressed through the offsets: a report of nested headings and nets
// gives the very same document either way.
TEST(WordTableLayout, BothCellNumberingsGiveTheSameDocument) {
  const std::string report = ExampleReport("report_en_1033.xml");
  auto counted = RenderWord(report, {.settings = {{"DisplayOption", "Table Only"}}});
  auto skipped = RenderWord(report, {.settings = {{"DisplayOption", "Table Only"}},
                                     .numbering = wp::MergedCellNumbering::Skipped});
  ASSERT_FALSE(counted->error);
  ASSERT_FALSE(skipped->error);
  const std::string a = counted->Saved().Part("/word/document.xml");
  const std::string b = skipped->Saved().Part("/word/document.xml");
  const size_t differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  EXPECT_EQ(differ, a.size()) << "from: " << a.substr(differ > 300 ? differ - 300 : 0, 600) << "\nto: "
                              << b.substr(differ > 300 ? differ - 300 : 0, 600);
  EXPECT_NE(a.find("vMerge"), std::string::npos);
}

TEST(WordTableLayout, EachCellItemIsAParagraphInTheStyleOfItsPlace) {
  const std::vector<TableView> tables = RenderTables(TablesXml(
      {.side = {{"A", {"B:Base", "E1"}}}, .top = {{"G", {"T:Base", "M1"}}}, .items = {"Count", "ColPercent", "Mean"}}));
  ASSERT_EQ(tables.size(), 1u);
  const TableView& t = tables[0];
  ASSERT_EQ(t.size(), 4u);
  // A base row crossed with any column is a base cell.
  EXPECT_EQ(t[2][2].text, "110|111|112");
  EXPECT_EQ(t[2][2].styles, (std::vector<std::string>{"Cell Top Base Count", "Cell Middle Base ColPercent",
                                                      "Cell Bottom Base"}));
  // A category row under a base column is a base cell too.
  EXPECT_EQ(t[3][2].styles,
            (std::vector<std::string>{"Cell Top Base Count", "Cell Middle Base ColPercent", "Cell Bottom Base"}));
  // "Cell Bottom Category Mean" is not in the template: its nearest level is.
  EXPECT_EQ(t[3][3].text, "220|221|222");
  EXPECT_EQ(t[3][3].styles, (std::vector<std::string>{"Cell Top Category Count", "Cell Middle Category ColPercent",
                                                      "Cell Bottom Category"}));
  EXPECT_EQ(t[1][1].styles, std::vector<std::string>{"Axis Top Element Base"});
}

TEST(WordTableLayout, HiddenElementsTakeNoPlaceButTheirValuesAreSkipped) {
  std::string xml = TablesXml({.side = {{"A", {"E1", "!E2", "E3"}}}, .top = {{"G", {"M1", "!M2", "M3"}}}});
  const std::vector<TableView> tables = RenderTables(xml);
  ASSERT_EQ(tables.size(), 1u);
  const TableView& t = tables[0];
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(Texts(t[1]), (std::vector<std::string>{"", "Label M1", "Label M3"}));
  EXPECT_EQ(Texts(t[2]), (std::vector<std::string>{"Var A", "Label E1", "110", "130"}));
  EXPECT_EQ(Texts(t[3]), (std::vector<std::string>{"", "Label E3", "310", "330"}));

  // An element without values keeps its column, empty; the values go on
  // with the next element that has some.
  const std::string m2 = "Name=\"M2\" Label=\"Label M2\" Type=\"Category\"";
  xml = TablesXml({.side = {kSideA}, .top = {{"G", {"M1", "M2", "M3"}}}});
  xml.replace(xml.find(m2), m2.size(), m2 + " HasCellValues=\"false\"");
  const TableView without = RenderTables(xml).at(0);
  EXPECT_EQ(Texts(without[2]), (std::vector<std::string>{"Var A", "Label E1", "110", "", "120"}));
}

TEST(WordTableLayout, NetsAreIndentedByTheirLevelAndItalicOnOddLevels) {
  const std::vector<TableView> tables =
      RenderTables(ExampleReport("report_en_1033.xml"), {.settings = {{"DisplayAnnotations", "0"}}});
  ASSERT_FALSE(tables.empty());
  std::map<std::string, const CellView*> side;
  for (const RowView& row : tables[0])
    for (const CellView& cell : row) side.emplace(cell.text, &cell);
  struct Case {
    const char* label;
    const char* indent;
    bool italic;
  } cases[] = {{"Any brand (net)", "", false},
               {"Premium brands (net)", "100", true},
               {"Acme", "200", false},
               {"Elara", "100", true},
               {"None of these", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(side.contains(c.label)) << "labels are plain text";
    EXPECT_EQ(side[c.label]->indent, c.indent);
    EXPECT_EQ(side[c.label]->italic, c.italic);
  }
}

TEST(WordTableLayout, ColumnHeadersTakeARowBelowTheTopElements) {
  const std::vector<TableView> tables =
      RenderTables(TablesXml({.side = {kSideA}, .top = {kTopG}, .heading_ids = "AB"}), {.settings = kTableOnly});
  ASSERT_EQ(tables.size(), 1u);
  const TableView& t = tables[0];
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(Texts(t[2]), (std::vector<std::string>{"", "A", "B"}));
  EXPECT_EQ(t[2][1].styles, std::vector<std::string>{"Axis Top Element ColumnHeader"});
  EXPECT_EQ(Texts(t[3]), (std::vector<std::string>{"Var A", "Label E1", "110", "120"}));
}

TEST(WordTableLayout, TablesOfOddShapes) {
  struct Case {
    const char* what;
    std::string xml;
    std::vector<std::vector<std::string>> rows;  // empty: no table
  };
  const std::string unpopulated = "<Document><Tables><Table Name=\"T\" IsPopulated=\"false\"/></Tables></Document>";
  const std::string no_axes =
      "<Document><Tables><Table Name=\"T\" IsPopulated=\"true\"><CellItems><CellItem Type=\"Count\"/></CellItems>"
      "</Table></Tables></Document>";
  const Case cases[] = {
      {"no top axis: one column of values", TablesXml({.side = {kSideA}}),
       {{"Var A", "Label E1", "110"}, {"", "Label E2", "210"}}},
      {"no side axis: one row of values", TablesXml({.top = {kTopG}}), {{"Var G"}, {"Label M1", "Label M2"}, {"110", "120"}}},
      {"populated, neither axis: one empty cell", no_axes, {{""}}},
      {"unpopulated, neither axis: no table", unpopulated, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TableView> tables = RenderTables(c.xml);
    if (c.rows.empty()) {
      EXPECT_TRUE(tables.empty());
      continue;
    }
    ASSERT_EQ(tables.size(), 1u);
    std::vector<std::vector<std::string>> rows;
    for (const RowView& row : tables[0]) rows.push_back(Texts(row));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(WordTableLayout, SixtyThreeColumnsAtMost) {
  for (int elements : {61, 62}) {
    SCOPED_TRACE(elements);
    TestVariable top{"G", {}};
    for (int i = 0; i < elements; ++i) top.elements.push_back("M" + std::to_string(i));
    auto render = RenderWord(TablesXml({.side = {kSideA}, .top = {top}}));
    const auto saved = render->Saved();
    const std::vector<TableView> tables = Tables(saved);
    const std::vector<std::string> texts = saved.ParagraphTexts();
    const bool refused = std::find(texts.begin(), texts.end(), "[ Table Error Column > 63 ]") != texts.end();
    if (elements == 61) {
      EXPECT_FALSE(refused);
      bool wide = false;
      for (const TableView& t : tables) wide = wide || t.back().size() == 63u;
      EXPECT_TRUE(wide);
    } else {
      EXPECT_TRUE(refused);
      // The annotation blocks are still written around the text.
      for (const TableView& t : tables) EXPECT_LE(t.back().size(), 3u);
      EXPECT_FALSE(tables.empty());
    }
  }
}

}  // namespace
}  // namespace tabulyx::testing
