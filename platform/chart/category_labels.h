// Placing category labels along a category axis so that they never overlap:
// wrapped over a few lines within their slot when that shows them whole,
// otherwise turned 45 or 90 degrees, every k-th label only when even that
// is too dense, and ellipsized to the room there is. A pure function of the
// texts and the room, so it can be checked without pixels.
#pragma once
#include <string>
#include <vector>

#include "platform/chart/geometry.h"
#include "platform/chart/text_measurer.h"

namespace tabulyx::chart {

struct CategoryLabelRequest {
  std::vector<std::string> labels;
  // Slot centres along the axis (x for a horizontal axis, y for a vertical
  // one), one per label, evenly spaced by `slot`.
  std::vector<double> centres;
  double slot = 0;
  bool vertical_axis = false;  // bars: categories down the left side
  // Labels stay within these along the axis...
  double along_min = 0;
  double along_max = 0;
  // ...and within this distance of the axis.
  double max_depth = 0;
};

struct PlacedLabel {
  size_t index = 0;  // of the category
  std::vector<std::string> lines;
  // Where the text goes: the anchor point (right end, middle of the text
  // block for turned or left-side labels; top centre for labels below a
  // horizontal axis) in axis coordinates: x along the axis, y away from it.
  Point anchor;
  Quad box;  // in the same coordinates
};

struct CategoryLabelLayout {
  double degrees = 0;  // 0, 45 or 90 (counter-clockwise)
  size_t step = 1;     // every step-th label is shown
  double depth = 0;    // distance from the axis the labels take
  std::vector<PlacedLabel> labels;
};

// The gap between the axis and its labels.
inline constexpr double kLabelGap = 5;

CategoryLabelLayout LayOutCategoryLabels(const TextMeasurer& measurer, const CategoryLabelRequest& request);

}  // namespace tabulyx::chart
