// Every chart type drawn from a small fixture to GIF and PNG: the files have
// the asked size, the GIF is one image with a palette that holds the series
// colours exactly, and those colours are really painted.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/chart/chart_model.h"
#include "platform/com/bstr.h"
#include "tests/platform/chart/chart_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx {
namespace {

constexpr std::int32_t kAllTypes[] = {
    chart::kColumnClustered, chart::kColumnStacked, chart::kBarClustered, chart::kBarStacked,
    chart::kLine, chart::kLineMarkers, chart::kLineStacked, chart::kLineStacked100Markers,
    chart::kPie, chart::kPieExploded, chart::kColumn3D, chart::kColumnClustered3D,
    chart::kColumnStacked3D, chart::kBarClustered3D, chart::kBarStacked3D, chart::kPie3D,
    chart::kPieExploded3D};

TEST(PictureTest, EveryTypeDrawsAGifWithItsSeriesColoursExactly) {
  testing::TempDir dir;
  for (std::int32_t type : kAllTypes) {
    SCOPED_TRACE("type " + std::to_string(type));
    auto chart = testing::NewChartSpace();
    testing::FillSurveyChart(*chart, type);
    const std::string path = dir.File("chart_" + std::to_string(type) + ".gif");
    ASSERT_EQ(chart->ExportPicture(com::Widen(path), u"gif", 600, 300), com::S_OK);
    const testing::DecodedGif decoded = testing::DecodeGifFile(path);
    ASSERT_TRUE(decoded.gif) << "error " << decoded.error;
    EXPECT_EQ(decoded.gif->SWidth, 600);
    EXPECT_EQ(decoded.gif->SHeight, 300);
    EXPECT_EQ(decoded.gif->ImageCount, 1);
    const auto palette = decoded.Palette();
    EXPECT_LE(palette.size(), 256u);
    // A pie paints one colour per slice (five answers), the others one per
    // series.
    const size_t shapes = chart::FamilyOf(type) == chart::ChartFamily::kPie ? 5 : 2;
    for (size_t i = 0; i < shapes; ++i) {
      const chart::Rgb colour = chart::SeriesColour(i);
      EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end()) << "colour " << i;
      EXPECT_GT(decoded.CountPixels(colour), 20u) << "colour " << i;
    }
  }
}

TEST(PictureTest, EveryTypeDrawsAPngOfTheAskedSize) {
  testing::TempDir dir;
  for (std::int32_t type : kAllTypes) {
    auto chart = testing::NewChartSpace();
    testing::FillSurveyChart(*chart, type);
    const std::string path = dir.File("chart_" + std::to_string(type) + ".png");
    ASSERT_EQ(chart->ExportPicture(com::Widen(path), u"PNG", 1024, 712), com::S_OK);
    EXPECT_EQ(testing::PngSize(path), std::make_pair(1024, 712)) << "type " << type;
  }
}

}  // namespace
}  // namespace tabulyx
