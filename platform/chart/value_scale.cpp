#include "platform/chart/value_scale.h"

#include <algorithm>
#include <cmath>

namespace tabulyx::chart {

std::vector<double> ValueScale::Ticks() const {
  std::vector<double> ticks;
  const double tolerance = step * 1e-9;
  for (int k = 0;; ++k) {
    const double tick = minimum + k * step;
    if (tick > maximum + tolerance) break;
    // Snap values that are zero but for rounding noise (0.1 * 3 - 0.3).
    ticks.push_back(std::fabs(tick) < tolerance ? 0.0 : tick);
  }
  return ticks;
}

namespace {

// Intervals between `low` and `high` at `step`, counting the rounding out of
// each end that is not fixed.
double Intervals(double low, double high, double step, bool low_fixed, bool high_fixed) {
  const double eps = 1e-9;
  const double l = low_fixed ? low / step : std::floor(low / step + eps);
  const double h = high_fixed ? high / step : std::ceil(high / step - eps);
  return h - l;
}

}  // namespace

ValueScale ChooseScale(double data_low, double data_high, std::optional<double> fixed_minimum,
                       std::optional<double> fixed_maximum, bool zero_based) {
  double low = std::min(data_low, data_high);
  double high = std::max(data_low, data_high);
  if (zero_based) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  if (fixed_minimum) low = *fixed_minimum;
  if (fixed_maximum) high = *fixed_maximum;
  if (!(high > low)) {
    if (!fixed_maximum) {
      high = low + (low == 0 ? 1 : std::fabs(low));
    } else {
      low = high - (high == 0 ? 1 : std::fabs(high));
    }
  }
  const double range = high - low;
  // Nice steps from well below range / kMaxIntervals upwards; the first that
  // needs no more than kMaxIntervals gridline intervals wins.
  double power = std::pow(10.0, std::floor(std::log10(range / kMaxIntervals)) - 1);
  double step = power;
  for (int i = 0; i < 12; ++i) {
    const double candidates[] = {1, 2, 5};
    bool found = false;
    for (double m : candidates) {
      step = m * power;
      if (Intervals(low, high, step, fixed_minimum.has_value(), fixed_maximum.has_value()) <= kMaxIntervals + 1e-9) {
        found = true;
        break;
      }
    }
    if (found) break;
    power *= 10;
  }
  ValueScale scale;
  scale.step = step;
  scale.minimum = fixed_minimum ? low : std::floor(low / step + 1e-9) * step;
  scale.maximum = fixed_maximum ? high : std::ceil(high / step - 1e-9) * step;
  if (scale.minimum == 0) scale.minimum = 0;  // no negative zero
  return scale;
}

}  // namespace tabulyx::chart
