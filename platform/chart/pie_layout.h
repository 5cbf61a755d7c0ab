// The slices of a pie and their percentage labels. A label is shown only
// inside its own slice, and only when its whole box fits there, so labels
// never overlap one another or a neighbouring slice (the legend carries the
// names). Pure functions, checked without pixels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/geometry.h"
#include "platform/chart/text_measurer.h"

namespace tabulyx::chart {

struct PieSlice {
  size_t index = 0;  // of the category
  double start = 0;  // radians, clockwise from twelve o'clock
  double end = 0;
  double share = 0;  // of the whole, 0..1
  double Middle() const { return (start + end) / 2; }
};

// Slices of the values that are present and not zero (negative values
// count by their size, as a spreadsheet draws them); missing values are
// empty slices. Empty when nothing is left.
std::vector<PieSlice> SlicesOf(const std::vector<std::optional<double>>& values);

// An ellipse (a circle seen from above, or tilted for a 3D pie).
struct Ellipse {
  Point centre;
  double rx = 0;
  double ry = 0;
  Point At(double angle, double fraction = 1) const;
};

struct PieLabel {
  size_t index = 0;
  std::string text;
  Rect box;
};

// Labels for the slices drawn on `pie` (each slice's own ellipse, which an
// exploded pie moves out).
std::vector<PieLabel> LayOutPieLabels(const TextMeasurer& measurer, const std::vector<PieSlice>& slices,
                                      const std::vector<Ellipse>& pies);

// The label text of a share: a whole percentage ("45%").
std::string ShareText(double share);

}  // namespace tabulyx::chart
