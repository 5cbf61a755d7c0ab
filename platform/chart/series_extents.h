// Where each value of a bar, column or line chart lies on the value axis:
// from the baseline (or the top of the values stacked below it) to its
// end. Stacked charts stack positive and negative values apart; the 100%
// stacked line shows each value as a percentage of its category's total.
#pragma once
#include <optional>
#include <vector>

#include "platform/chart/chart_model.h"

namespace tabulyx::chart {

struct Extent {
  double from = 0;
  double to = 0;
};

struct SeriesExtents {
  // [series][category]; empty where the value is missing.
  std::vector<std::vector<std::optional<Extent>>> extents;
  double low = 0;   // over all extents; 0..0 without any
  double high = 0;
  bool any = false;
};

SeriesExtents ComputeExtents(const ChartModel& model, size_t category_count);

}  // namespace tabulyx::chart
