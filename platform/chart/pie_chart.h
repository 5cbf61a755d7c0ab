// Drawing pies: flat or tilted (3D, with a visible side wall), whole or
// separated (every slice moved out from the centre).
#pragma once
#include <cairo.h>

#include "platform/chart/chart_model.h"
#include "platform/chart/geometry.h"

namespace tabulyx::chart {

// A pie shows the first series; its slices are the categories.
void DrawPieChart(cairo_t* cr, const ChartModel& model, size_t category_count, const Rect& region);

}  // namespace tabulyx::chart
