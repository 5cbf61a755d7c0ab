// Layout of nested axes: sections per parent element, levels, spans with label rows, leaf order and positions.
#include "html/grid_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/loader.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Root axis `root` with variable V (elements M, N) and, under each of them,
// variable H (elements X, Y) listed X, Y under M and Y, X under N.
std::string NestedAxis(const std::string& root) {
  return "<Axis Name=\"" + root + "\"><AxisHeadings><Heading Name=\"V\"/></AxisHeadings><SubAxes>"
         "<Axis Name=\"V\"><SubAxes><Axis Name=\"H\"><Elements><Element Name=\"X\"/><Element Name=\"Y\"/></Elements>"
         "<ElementHeadings><Heading Name=\"X\"/><Heading Name=\"Y\"/><Heading Name=\"Y\"/><Heading Name=\"X\"/>"
         "</ElementHeadings></Axis></SubAxes>"
         "<AxisHeadings><Heading Name=\"H\"/><Heading Name=\"H\"/></AxisHeadings>"
         "<Elements><Element Name=\"M\"/><Element Name=\"N\"/></Elements>"
         "<ElementHeadings><Heading Name=\"M\"/><Heading Name=\"N\"/></ElementHeadings></Axis></SubAxes></Axis>";
}

std::unique_ptr<document::Document> LoadNested() {
  const std::string xml = "<Document><Tables><Table Name=\"T\" IsPopulated=\"true\"><Axes>" + NestedAxis("Side") +
                          NestedAxis("Top") +
                          "</Axes><CellItems><CellItem Type=\"Count\"/><CellItem Type=\"ColPercent\"/></CellItems>"
                          "<CellValues><Layer><row name=\"r\" c1=\"1\"/></Layer></CellValues></Table></Tables></Document>";
  auto loaded = document::LoadDocument(com::Widen(xml));
  EXPECT_TRUE(loaded.document);
  return std::move(loaded.document);
}

// "name@level:span" of each listed heading, and the names of the leaves.
std::string Listed(const AxisLayout& axis) {
  std::string out;
  for (const GridHeading& h : axis.headings) {
    if (!h.listed) continue;
    const auto name = h.axis_heading ? h.axis_heading->name : h.element_heading->name;
    out += com::Narrow(name) + "@" + std::to_string(h.level) + ":" + std::to_string(h.span) + " ";
  }
  return out;
}

std::string Leaves(const AxisLayout& axis) {
  std::string out;
  for (size_t i = 0; i < axis.leaves.size(); ++i) {
    const GridHeading& leaf = axis.headings[axis.leaves[i]];
    EXPECT_EQ(leaf.position, static_cast<std::int32_t>(i));
    out += com::Narrow(leaf.axis_heading ? leaf.axis_heading->name : leaf.element_heading->name);
  }
  return out;
}

TEST(GridLayoutTest, NestedAxesFollowTheirSections) {
  auto doc = LoadNested();
  RenderSettings settings;  // horizontal side axis, categories and values on
  const GridLayout layout = LayoutGrid(doc->tables[0], settings);
  EXPECT_EQ(layout.cell_items, 2u);
  // Top: one column per leaf; each section keeps its own element order.
  EXPECT_EQ(Listed(layout.top), "V@0:4 M@1:2 H@2:2 X@3:1 Y@3:1 N@1:2 H@2:2 Y@3:1 X@3:1 ");
  EXPECT_EQ(Leaves(layout.top), "XYYX");
  EXPECT_EQ(layout.top.depth, 4);
  EXPECT_EQ(layout.top.total_span, 4);
  // Side: a row per cell item, plus a label row for each nested variable.
  EXPECT_EQ(Listed(layout.side), "V@0:10 M@1:5 H@2:4 X@3:2 Y@3:2 N@1:5 H@2:4 Y@3:2 X@3:2 ");
  EXPECT_EQ(layout.side.total_span, 10);

  settings.horizontal_side_axis = false;
  EXPECT_EQ(Listed(LayoutGrid(doc->tables[0], settings).side), "V@0:8 M@1:4 H@2:4 X@3:2 Y@3:2 N@1:4 H@2:4 Y@3:2 X@3:2 ");
}

TEST(GridLayoutTest, WithoutCategoriesOnlyVariablesAreListed) {
  auto doc = LoadNested();
  RenderSettings settings;
  settings.include_categories = false;
  const GridLayout layout = LayoutGrid(doc->tables[0], settings);
  // The first element's nested variable stands for all; elements share their variable's level.
  EXPECT_EQ(Listed(layout.top), "V@0:1 H@1:1 ");
  EXPECT_EQ(Leaves(layout.top), "H");
  EXPECT_EQ(layout.top.depth, 2);
  // One row per leaf without categories.
  EXPECT_EQ(Listed(layout.side), "V@0:1 H@1:1 ");
}

TEST(GridLayoutTest, HeadingsMissingFromAShortDocumentAreLeftOut) {
  // V names two elements but lists one heading, and one nested axis heading for two elements.
  std::string xml = "<Document><Tables><Table Name=\"T\"><Axes>" + NestedAxis("Top") + "</Axes></Table></Tables></Document>";
  xml.replace(xml.find("<Heading Name=\"N\"/>"), 19, "");
  xml.replace(xml.find("<Heading Name=\"H\"/>"), 19, "");
  auto loaded = document::LoadDocument(com::Widen(xml));
  ASSERT_TRUE(loaded.document);
  const GridLayout layout = LayoutGrid(loaded.document->tables[0], RenderSettings{});
  EXPECT_EQ(Listed(layout.top), "V@0:2 M@1:2 H@2:2 X@3:1 Y@3:1 ");
  EXPECT_FALSE(layout.side.root);
  EXPECT_EQ(layout.cell_items, 1u);  // not populated: a single Count
}

}  // namespace
}  // namespace tabulyx::html
