/*
 * For each category, walks the series in order and turns each present value into an extent. The
 * extent runs from zero, or from the positive or negative stacking base, or along a running sum
 * for stacked lines. Percent types first rescale each value by the category's total size. The
 * overall low and high are taken over every extent made.
 */
#include "platform/chart/series_extents.h"

#include <algorithm>
#include <cmath>

namespace tabulyx::chart {

SeriesExtents ComputeExtents(const ChartModel& model, size_t categories) {
  SeriesExtents out;
  const size_t series = model.series.size();
  out.extents.assign(series, std::vector<std::optional<Extent>>(categories));
  const bool stacked = IsStacked(model.type);
  const bool lines = FamilyOf(model.type) == ChartFamily::kLine;
  const bool percent = IsPercentStacked(model.type);
  for (size_t c = 0; c < categories; ++c) {
    double total = 0;
    if (percent)
      for (size_t s = 0; s < series; ++s) total += std::fabs(model.Value(s, c).value_or(0));
    double positive = 0, negative = 0, running = 0;
    for (size_t s = 0; s < series; ++s) {
      std::optional<double> v = model.Value(s, c);
      if (!v) continue;
      double value = *v;
      if (percent) {
        // The total is zero only when every value is missing or zero; those cells stay empty.
        if (total == 0) continue;  // nothing to share out
        value = value / total * 100;
      }
      Extent e{0, value};
      if (stacked && lines) {
        // A stacked line runs through the running sum.
        e = {running, running + value};
        running += value;
      } else if (stacked) {
        // Values 3, -2, 4 stack as 0..3, 0..-2 and 3..7; a stacked line would instead run 0..3,
        // 3..1 and 1..5.
        double& base = value >= 0 ? positive : negative;
        e = {base, base + value};
        base += value;
      }
      // A line only has points: its baseline is no part of its range.
      if (lines) e.from = e.to;
      out.extents[s][c] = e;
      const double low = std::min(e.from, e.to), high = std::max(e.from, e.to);
      // The first extent seeds low and high, so they do not start from the default 0.
      out.low = out.any ? std::min(out.low, low) : low;
      out.high = out.any ? std::max(out.high, high) : high;
      out.any = true;
    }
  }
  return out;
}

}  // namespace tabulyx::chart
