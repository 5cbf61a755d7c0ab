// Sections of a nested axis: which element headings and nested axis headings belong to each parent heading.
#include <gtest/gtest.h>

#include <string>

#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::LoadOk;
using testing::OneTable;
using testing::U8;

// The names of a slice of headings, joined with ",".
template <class Heading>
std::string Names(std::span<const Heading> headings) {
  std::string names;
  for (const Heading& heading : headings) names += (names.empty() ? "" : ",") + U8(heading.name);
  return names;
}

TEST(Sections, EachParentHeadingHasItsSliceAndOrder) {
  // A has two elements with values (X has none); B is nested under each and
  // lists its elements in another order under F. A's third heading slot is
  // missing, as a short document may have it.
  auto document = LoadOk(OneTable(R"(<Axes><Axis Name="Side"><AxisHeadings><Heading Name="A"/></AxisHeadings><SubAxes>
    <Axis Name="A"><AxisHeadings><Heading Name="B"/><Heading Name="B"/></AxisHeadings><SubAxes>
      <Axis Name="B"><Elements><Element Name="1"/><Element Name="2"/></Elements>
        <ElementHeadings><Heading Name="1"/><Heading Name="2"/><Heading Name="2"/><Heading Name="1"/></ElementHeadings></Axis>
    </SubAxes><Elements><Element Name="E"/><Element Name="X" HasCellValues="false"/>
      <Element Name="F" Type="Net"><SubElements><Element Name="G"/></SubElements></Element></Elements>
    <ElementHeadings><Heading Name="E"/><Heading Name="F"/></ElementHeadings></Axis></SubAxes></Axis></Axes>)"));
  const Axis* side = document->tables[0].SideAxis();
  ASSERT_NE(side, nullptr);
  const Axis& a = *side->axis_headings[0].axis;
  const Axis& b = a.sub_axes[0];
  EXPECT_EQ(a.top_level_with_values, 2u);
  EXPECT_EQ(a.all_with_values, 3u);
  EXPECT_EQ(b.all_with_values, 2u);

  struct Case { size_t index; const char* a_section; const char* nested; const char* b_section; };
  for (const Case& c : {Case{0, "E,F", "B", "1,2"}, Case{1, "", "B", "2,1"}, Case{2, "", "", ""},
                        Case{1000, "", "", ""}}) {
    EXPECT_EQ(Names(a.SectionHeadings(c.index)), c.a_section) << c.index;
    EXPECT_EQ(Names(a.NestedAxisHeadings(c.index)), c.nested) << c.index;
    EXPECT_EQ(Names(b.SectionHeadings(c.index)), c.b_section) << c.index;
  }
  EXPECT_TRUE(b.NestedAxisHeadings(0).empty());  // no sub-axes: nothing nested
}

}  // namespace
}  // namespace tabulyx::document
