// Drawing a whole chart: frame (title, legend) and the plot of its family,
// and the colours that drawing uses, from which a GIF palette is built.
#pragma once
#include <cairo.h>

#include "platform/chart/chart_model.h"
#include "platform/chart/picture_palette.h"

namespace tabulyx::chart {

// Paints the chart on `cr`, a surface of width x height pixels.
void DrawChart(cairo_t* cr, const ChartModel& model, int width, int height);

// The colours DrawChart paints and those that meet at antialiased edges.
ColourPlan ColoursOf(const ChartModel& model);

}  // namespace tabulyx::chart
