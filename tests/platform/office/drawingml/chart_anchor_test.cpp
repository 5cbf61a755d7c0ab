// Chart frames on a worksheet: positions in points become EMU, at fixed
// places or on the cells under the frame's corners.
#include "platform/office/drawingml/chart_anchor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabulyx::office::drawingml {
namespace {

using ::testing::HasSubstr;

const ChartFrame kFrame{.id = 2, .name = "Chart 1", .chart_relationship_id = "rId1",
                        .left = 20, .top = 270, .width = 400, .height = 230};

TEST(ChartAnchorTest, AbsoluteAnchorsInEmu) {
  std::string xml = DrawingPartXml({kFrame});
  EXPECT_THAT(xml, HasSubstr("<xdr:absoluteAnchor><xdr:pos x=\"254000\" y=\"3429000\"/>"
                             "<xdr:ext cx=\"5080000\" cy=\"2921000\"/><xdr:graphicFrame macro=\"\">"
                             "<xdr:nvGraphicFramePr><xdr:cNvPr id=\"2\" name=\"Chart 1\"/>"));
  EXPECT_THAT(xml, HasSubstr("<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
                             "<c:chart r:id=\"rId1\"/></a:graphicData>"));
  EXPECT_THAT(xml, HasSubstr("</xdr:graphicFrame><xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>"));
}

TEST(ChartAnchorTest, TwoCellAnchorsOnTheCellsUnderTheCorners) {
  // Columns 48 points wide, rows 15 high: left 20 is 20 points into column
  // A, top 270 the start of row 19; the far corner 420 / 500 lies 36 points
  // into column I (index 8) and 5 points into row 34 (index 33).
  SheetGeometry geometry{.column_width = [](int) { return 48.0; }, .row_height = [](int) { return 15.0; }};
  std::string xml = DrawingPartXml({kFrame}, &geometry);
  EXPECT_THAT(xml, HasSubstr("<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>254000</xdr:colOff>"
                             "<xdr:row>18</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
                             "<xdr:to><xdr:col>8</xdr:col><xdr:colOff>457200</xdr:colOff>"
                             "<xdr:row>33</xdr:row><xdr:rowOff>63500</xdr:rowOff></xdr:to>"));
}

}  // namespace
}  // namespace tabulyx::office::drawingml
