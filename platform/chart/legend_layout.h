// Placing the legend: a column of entries at the left or right, rows of
// entries at the top or bottom. Long names are ellipsized to the legend's
// width; entries that do not fit make way for a last "+ n more" entry. A
// pure function of the names and the room, checked without pixels.
#pragma once
#include <string>
#include <vector>

#include "platform/chart/geometry.h"
#include "platform/chart/text_measurer.h"

namespace tabulyx::chart {

struct LegendEntryPlace {
  long index = -1;   // of the series or slice; -1 for the "+ n more" entry
  std::string text;  // as shown
  Rect swatch;
  Point text_origin;  // left end, top of the line
  Rect box;           // swatch and text
};

struct LegendLayout {
  Rect box;  // all entries; empty when nothing is shown
  std::vector<LegendEntryPlace> entries;
};

inline constexpr double kSwatchSize = 10;

// Lays out the entries for `position` (a legend position code) in `area`
// (the whole chart below the title): a side legend takes at most
// `max_side_width` of the width, a top or bottom one at most a third of the
// height.
LegendLayout LayOutLegend(const TextMeasurer& measurer, const std::vector<std::string>& names, int position,
                          const Rect& area, double max_side_width);

}  // namespace tabulyx::chart
