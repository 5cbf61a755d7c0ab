// Drawing column, bar and line charts (flat and 3D) into their region.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/geometry.h"

namespace tabulyx::chart {

void DrawCartesianChart(cairo_t* cr, const ChartModel& model, const std::vector<std::string>& categories,
                        const Rect& region);

}  // namespace tabulyx::chart
