// The charts of the gallery: every chart type from realistic survey data,
// and examples of what strains a layout (Chinese texts, long labels, many
// categories, negative values, a fixed scale, a long legend).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/chart/chart_space.h"

namespace tabulyx::gallery {

struct GalleryChart {
  std::string caption;
  int width = 600;
  int height = 300;
  std::function<void(chart::IChartSpace&)> fill;
};

std::vector<GalleryChart> GalleryCharts();

}  // namespace tabulyx::gallery
