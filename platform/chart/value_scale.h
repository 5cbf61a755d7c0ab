// The value axis scale: ends and gridline step chosen from the data as
// "nice" numbers (1, 2 or 5 times a power of ten, a handful of gridlines),
// or ends fixed by the caller.
#pragma once
#include <optional>
#include <vector>

namespace tabulyx::chart {

struct ValueScale {
  double minimum = 0;
  double maximum = 1;
  double step = 0.2;

  // minimum, minimum + step, ... up to maximum.
  std::vector<double> Ticks() const;
  // Where `value` lies between the ends: 0 at minimum, 1 at maximum
  // (outside 0..1 for values beyond the ends).
  double Fraction(double value) const { return (value - minimum) / (maximum - minimum); }
};

// The most gridline intervals a chosen scale has.
inline constexpr int kMaxIntervals = 7;

// A scale covering `data_low`..`data_high` (and zero when `zero_based`), with
// the given fixed ends kept exactly; a fixed end on the wrong side of the
// data still wins, and the other end is moved past it.
ValueScale ChooseScale(double data_low, double data_high, std::optional<double> fixed_minimum,
                       std::optional<double> fixed_maximum, bool zero_based);

}  // namespace tabulyx::chart
