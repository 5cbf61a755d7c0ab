// The frame around a chart's plot: the title block at the top and the
// legend, leaving the region where axes and plot (or the pie) go.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/legend_layout.h"
#include "platform/chart/palette.h"

namespace tabulyx::chart {

// The margin kept free around the picture's edge.
inline constexpr double kMargin = 10;

struct FrameLayout {
  std::vector<std::string> title_lines;
  double title_top = 0;
  LegendLayout legend;
  std::vector<Rgb> legend_colours;  // per entry of `legend`
  // Line charts show a piece of line (with its marker) instead of a square.
  bool line_swatches = false;
  bool markers = false;
  Rect region;                      // what is left for the plot
};

// `legend_names` and `colours` are the series (or, for a pie, the slices).
FrameLayout LayOutFrame(const TextMeasurer& measurer, const ChartModel& model, int width, int height,
                        const std::vector<std::string>& legend_names, const std::vector<Rgb>& colours);

void DrawFrame(cairo_t* cr, const FrameLayout& frame, int width);

}  // namespace tabulyx::chart
