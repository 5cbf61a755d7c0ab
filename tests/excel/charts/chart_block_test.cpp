// Chart blocks: the bounded element list and the walk of nested axes.
#include <gtest/gtest.h>

#include "excel/charts/chart_block_walk.h"
#include "platform/com/bstr.h"
#include "platform/script/script_error.h"
#include "tests/excel/excel_render_fixture.h"

namespace tabulyx::testing {
namespace {

using excel::CChartBlock;

// Initialize with 1 gives the block room for exactly one element. A second AddElement throws, and
// so does any read at index -1 or 1, so the valid indices run from 0 to ElementCount minus 1.
TEST(ExcelChartBlock, AddingPastTheCapacityOrReadingOutsideRaises) {
  xml::Document doc;
  ASSERT_TRUE(doc.LoadUtf8("<Element Name='E'/>"));
  CChartBlock block;
  block.Initialize(1, u"Var", u"", u"");
  block.AddElement(doc.DocumentElement(), xml::Node(), 7);
  // ElementIndex returns the third argument given to AddElement (7), not the slot number 0.
  EXPECT_EQ(block.ElementIndex(0), 7);
  try {
    block.AddElement(doc.DocumentElement(), xml::Node(), 8);
    FAIL() << "no error";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.number(), com::VB_OBJECT_ERROR);
    EXPECT_EQ(e.source(), u"CChartBlock.AddElement");
  }
  for (std::int64_t i : {-1, 1}) {
    EXPECT_THROW(block.ElementNode(i), script::ScriptError);
    EXPECT_THROW(block.ElementHeading(i), script::ScriptError);
    EXPECT_THROW(block.ElementIndex(i), script::ScriptError);
  }
}

// Side axis: A (A1, hidden A2, A3 without values) with B (B1, B2) nested
// under each element, then (`with_c`) C (C1, C2) at the top level.
std::string NestedSide(const char* a_elements, bool with_c = true) {
  // With with_c false, C is left out of both the root headings and the sub-axes, so the root holds
  // only A.
  const std::string c_heading = with_c ? "<Heading Name='C'/>" : "";
  const std::string c_axis = with_c ? "<Axis Name='C' Label=''><Elements><Element Name='C1' Label='Label C1'/>"
                                      "<Element Name='C2' Label='Label C2'/></Elements><ElementHeadings>"
                                      "<Heading Name='C1'/><Heading Name='C2'/></ElementHeadings></Axis>"
                                    : "";
  // A has three "B" headings, one per element heading, and B's element headings repeat B1 and B2
  // three times, one pair per A heading.
  return "<Axis Name='Side'><AxisHeadings><Heading Name='A'/>" + c_heading + "</AxisHeadings><SubAxes>"
                     "<Axis Name='A' Label='Var A'><AxisHeadings><Heading Name='B'/><Heading Name='B'/>"
                     "<Heading Name='B'/></AxisHeadings><Elements>" +
         a_elements +
         "</Elements><ElementHeadings><Heading Name='A1'/><Heading Name='A2'/><Heading Name='A3'/></ElementHeadings>"
         "<SubAxes><Axis Name='B' Label='Var B'><Elements><Element Name='B1' Label='Label B1'/>"
         "<Element Name='B2' Label='Label B2'/></Elements><ElementHeadings>"
         "<Heading Name='B1'/><Heading Name='B2'/><Heading Name='B1'/><Heading Name='B2'/>"
         "<Heading Name='B1'/><Heading Name='B2'/></ElementHeadings></Axis></SubAxes></Axis>" +
         c_axis + "</SubAxes></Axis>";
}

// The caller owns doc, so the document stays alive while the tests read element nodes back through
// the returned blocks.
std::vector<CChartBlock> Walk(xml::Document& doc, const std::string& axis) {
  EXPECT_TRUE(doc.LoadUtf8(axis));
  tables_xml::AxisCatalog catalog(u"CRenderTable.GetElementFromHeading", tables_xml::kMacroWording);
  return excel::GetChartAxisBlocks(doc.DocumentElement(), catalog, excel::ReadExcelSettings(ExcelProperties()));
}

TEST(ExcelChartBlock, NestedBlocksCarryTheirPathsAndTheLeafPositionsOfTheLayout) {
  xml::Document doc;
  const std::vector<CChartBlock> blocks =
      Walk(doc, NestedSide("<Element Name='A1' Label='Label A1'/><Element Name='A2' Label='Label A2' "
                           "ShownOnTable='false'/><Element Name='A3' Label='Label A3' HasCellValues='false'/>"));
  // Only two blocks come back: B under A1, and C. A2 is hidden and A3 has no cell values, so
  // neither gets a block of its own.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].AxisName(), u"Var B");
  // AxisPath joins the parent axis label and the parent element label as "Var A: Label A1".
  // AxisElementPath holds only the element label.
  EXPECT_EQ(blocks[0].AxisPath(), u"Var A: Label A1");
  EXPECT_EQ(blocks[0].AxisElementPath(), u"Label A1");
  ASSERT_EQ(blocks[0].ElementCount(), 2);
  EXPECT_EQ(blocks[0].ElementIndex(1), 1);
  EXPECT_EQ(blocks[0].ElementNode(1).AttributeOr("Name"), u"B2");
  // A2 is hidden and takes no place; A3 has no values but its two leaves
  // are on the table, so C starts at position 4.
  EXPECT_EQ(blocks[1].AxisName(), u"C");  // an empty label falls back to the name
  EXPECT_EQ(blocks[1].AxisPath(), u"");
  ASSERT_EQ(blocks[1].ElementCount(), 2);
  // Positions are counted in leaves: A1's B1 and B2 take 0 and 1, A3's pair takes 2 and 3, and
  // hidden A2 takes none, so C1 is at 4 and C2 at 5.
  EXPECT_EQ(blocks[1].ElementIndex(0), 4);
  EXPECT_EQ(blocks[1].ElementIndex(1), 5);
}

// Every A element is either hidden or without values, and C is left out, so the walk finds nothing
// to chart and throws instead of returning an empty list.
TEST(ExcelChartBlock, ANestingLevelWithoutChartableElementsHasNoBlocks) {
  xml::Document doc;
  try {
    Walk(doc, NestedSide("<Element Name='A1' ShownOnTable='false'/><Element Name='A2' ShownOnTable='false'/>"
                         "<Element Name='A3' HasCellValues='false'/>",
                         false));
    FAIL() << "no error";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.source(), u"CRenderTable.GetChartAxisBlocks");
    EXPECT_EQ(e.description(), u"CRenderTable.GetChartAxisBlocks: Axis has no axis blocks");
  }
  // An axis with no headings and no sub-axes returns an empty list without throwing, unlike the
  // nested case above.
  EXPECT_TRUE(Walk(doc, "<Axis Name='Top'/>").empty());
}

}  // namespace
}  // namespace tabulyx::testing
