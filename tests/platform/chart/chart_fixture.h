// Shared helpers of the chart tests: a measurer with fixed advances, small
// chart fixtures built through IChartSpace, and GIF decoding.
#pragma once
#include <gif_lib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/chart/chart_space.h"
#include "platform/chart/palette.h"
#include "platform/chart/text_measurer.h"
#include "platform/com/unknown.h"

namespace tabulyx::testing {

// Every character (code point) `advance` pixels wide, lines 13 pixels high.
class FixedMeasurer : public chart::TextMeasurer {
 public:
  explicit FixedMeasurer(double advance = 6) : advance_(advance) {}
  double Width(std::string_view utf8, chart::TextRole role) const override;
  double LineHeight(chart::TextRole) const override { return 13; }

 private:
  double advance_;
};

// A new chart space object (linked in, not loaded).
com::ComPtr<chart::IChartSpace> NewChartSpace();

// Five survey answers ("Strongly agree" ...) for two series.
void FillSurveyChart(chart::IChartSpace& chart, std::int32_t type);

// A decoded GIF file; null members when the file is no GIF.
struct DecodedGif {
  struct Closer {
    void operator()(GifFileType* gif) const;
  };
  std::unique_ptr<GifFileType, Closer> gif;
  int error = 0;

  // The colours of the global palette.
  std::vector<chart::Rgb> Palette() const;
  // How many pixels of the (first) image have `colour`.
  size_t CountPixels(chart::Rgb colour) const;
};

DecodedGif DecodeGifFile(const std::string& path);

// PNG width and height from the file's header; 0 x 0 when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path);

}  // namespace tabulyx::testing
