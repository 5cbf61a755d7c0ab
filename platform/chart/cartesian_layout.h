// The axes of a column, bar or line chart: where the plot goes inside its
// region once the value axis labels, the category labels, the axis titles
// and (for 3D charts) the depth have their room.
#pragma once
#include <string>
#include <vector>

#include "platform/chart/category_labels.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/value_scale.h"

namespace tabulyx::chart {

struct AxisTitle {
  std::string text;  // as shown, one line
  Point at;          // its centre
  double degrees = 0;
};

struct CartesianLayout {
  bool bars = false;  // categories down the side, values across
  Rect plot;          // the front plane of the plot
  double depth_x = 0; // offset of the back plane (3D), right and...
  double depth_y = 0; // ...up
  ValueScale scale;
  std::vector<double> ticks;
  std::vector<std::string> tick_texts;
  size_t categories = 0;
  CategoryLabelLayout labels;  // in axis coordinates (see category_labels.h)
  AxisTitle category_title;
  AxisTitle value_title;

  double Slot() const { return (bars ? plot.h : plot.w) / static_cast<double>(categories ? categories : 1); }
  // Centre of category `c` along the category axis (screen x or y).
  double SlotCentre(size_t c) const {
    return (bars ? plot.y : plot.x) + Slot() * (static_cast<double>(c) + 0.5);
  }
  // Screen position of a value along the value axis (unclamped).
  double ValuePosition(double v) const {
    const double f = scale.Fraction(v);
    return bars ? plot.x + f * plot.w : plot.bottom() - f * plot.h;
  }
  // Screen point of axis coordinates (along the category axis, away from it).
  Point FromAxis(Point p) const { return bars ? Point{plot.x - p.y, p.x} : Point{p.x, plot.bottom() + p.y}; }
};

CartesianLayout LayOutCartesian(const TextMeasurer& measurer, const ChartModel& model, const Rect& region,
                                const std::vector<std::string>& categories, double data_low, double data_high);

}  // namespace tabulyx::chart
