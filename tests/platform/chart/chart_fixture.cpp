/*
 * Shared helpers for the chart tests: a text measurer whose widths depend only on the number of
 * code points, a factory that creates a chart space object and hands it back through
 * QueryInterface, a filler that gives a chart one fixed two-series survey, and readers for saved
 * pictures. DecodeGifFile opens and fully reads a GIF with giflib, and the returned DecodedGif
 * then answers palette and pixel-count questions about it. PngSize reads width and height straight
 * from the PNG header. A file that cannot be read gives an empty or zero result instead of a
 * value.
 */
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include "platform/chart/chart_space_object.h"
#include "platform/chart/line_breaking.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

// Width is advance times the number of code points, not bytes, so a multi-byte UTF-8 character
// counts once. With the default advance of 6, "Agree" measures 30.
double FixedMeasurer::Width(std::string_view utf8, chart::TextRole) const {
  return advance_ * static_cast<double>(chart::SplitCodePoints(utf8).size());
}

com::ComPtr<chart::IChartSpace> NewChartSpace() {
  chart::IChartSpace* chart = nullptr;
  chart::ChartSpaceObject* created = chart::ChartSpaceObject::Create();
  EXPECT_EQ(created->QueryInterface(chart::IID_IChartSpace, reinterpret_cast<void**>(&chart)), com::S_OK);
  return com::ComPtr<chart::IChartSpace>::Attach(chart);
}

// Each setter is asserted to return S_OK. A refused setting records a fatal failure and stops the
// filling at that point.
void FillSurveyChart(chart::IChartSpace& chart, std::int32_t type) {
  const std::vector<std::u16string> answers = {u"Strongly agree", u"Agree", u"Neither agree nor disagree",
                                               u"Disagree", u"Strongly disagree"};
  ASSERT_EQ(chart.SetChartType(type), com::S_OK);
  ASSERT_EQ(chart.SetTitle(u"Q1. The service met my needs\nBase: all respondents"), com::S_OK);
  ASSERT_EQ(chart.SetCategoryAxisTitle(u"Answer"), com::S_OK);
  ASSERT_EQ(chart.SetValueAxisTitle(u"ColPercent"), com::S_OK);
  ASSERT_EQ(chart.SetValueAxisNumberFormat(u"0\"%\""), com::S_OK);
  ASSERT_EQ(chart.SetLegend(true, chart::kLegendRight), com::S_OK);
  // Both series share the five answer categories. Values are percentages, shown through the number
  // format's literal % suffix.
  ASSERT_EQ(chart.AddSeries(u"Male", answers, {31.5, 40.2, 12.0, 10.3, 6.0}), com::S_OK);
  ASSERT_EQ(chart.AddSeries(u"Female", answers, {28.0, 44.1, 15.5, 8.4, 4.0}), com::S_OK);
}

// Closes the file through giflib when the owning pointer is destroyed. The error code from closing
// is ignored.
void DecodedGif::Closer::operator()(GifFileType* gif) const {
  int error = 0;
  DGifCloseFile(gif, &error);
}

// Gives an empty list when no file was opened or when the GIF has no global colour map.
std::vector<chart::Rgb> DecodedGif::Palette() const {
  std::vector<chart::Rgb> colours;
  if (!gif || !gif->SColorMap) return colours;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    colours.push_back({c.Red, c.Green, c.Blue});
  }
  return colours;
}

// Walks Width times Height raster indices of the first image and counts those whose palette entry
// equals colour. Gives 0 when nothing was decoded or the file holds no image.
size_t DecodedGif::CountPixels(chart::Rgb colour) const {
  if (!gif || gif->ImageCount < 1) return 0;
  const auto palette = Palette();
  const SavedImage& image = gif->SavedImages[0];
  const size_t n = static_cast<size_t>(image.ImageDesc.Width) * static_cast<size_t>(image.ImageDesc.Height);
  size_t count = 0;
  for (size_t i = 0; i < n; ++i)
    if (palette[image.RasterBits[i]] == colour) ++count;
  return count;
}

// If the file cannot be opened, gif stays null and error holds giflib's code. If DGifSlurp fails,
// gif is kept and error takes the file's own error code.
DecodedGif DecodeGifFile(const std::string& path) {
  DecodedGif decoded;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &decoded.error);
  if (!gif) return decoded;
  decoded.gif.reset(gif);
  if (DGifSlurp(gif) != GIF_OK) decoded.error = gif->Error;
  return decoded;
}

// Width and height are the big-endian 32-bit values at byte offsets 16 and 20, the first fields of
// the IHDR chunk after the 8-byte signature. A file shorter than 24 bytes or without the signature
// gives 0 x 0.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

}  // namespace tabulyx::testing
