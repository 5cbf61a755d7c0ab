/*
 * Works out where a column, bar or line chart's plot rectangle sits inside its region.
 * LayOutCartesian first picks the value scale and tick texts, then the 3D depth, then measures
 * tick and title text. It then asks LayOutCategoryLabels to place the category labels, and their
 * measured depth decides how much room the plot keeps. Columns and lines put the value axis at the
 * left with categories below; bars swap the two. Ticks must be chosen before any sizing, since the
 * widest tick text sets a margin.
 */
#include "platform/chart/cartesian_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/line_breaking.h"

namespace tabulyx::chart {
namespace {

constexpr double kTitleGap = 6;
constexpr double kTickGap = 6;

// Value axis ends and labels.
void ChooseTicks(const ChartModel& model, double low, double high, CartesianLayout& out) {
  // The model's own axis ends win; a percent-stacked chart with neither end set runs from 0 to
  // 100.
  std::optional<double> minimum = model.minimum, maximum = model.maximum;
  const bool percent = IsPercentStacked(model.type);
  if (percent && !minimum && !maximum) {
    minimum = 0;
    maximum = 100;
  }
  // The last argument is false only for a line chart whose data stays above zero and spans less
  // than a sixth of its high value: low 90, high 100 gives a span of 10 against 16.7, so false.
  out.scale = ChooseScale(low, high, minimum, maximum, FamilyOf(model.type) != ChartFamily::kLine || low <= 0 ||
                                                           (high - low) >= high / 6);
  out.ticks = out.scale.Ticks();
  NumberFormat format = model.number_format;
  // Percentages of the category total read as such unless the format says.
  if (percent && format.suffix.find('%') == std::string::npos) format.suffix += "%";
  for (double t : out.ticks) out.tick_texts.push_back(FormatNumber(t, format));
}

// The 3D depth: one row of shapes, or one row per series for the 3D column.
void ChooseDepth(const ChartModel& model, const Rect& region, size_t categories, CartesianLayout& out) {
  if (!IsThreeD(model.type)) return;
  const double length = out.bars ? region.h : region.w;
  // Length each category gets along the category axis; zero categories count as one so the
  // division stays finite.
  const double slot = length / static_cast<double>(std::max<size_t>(categories, 1));
  if (model.type == kColumn3D) {
    const double rows = static_cast<double>(std::max<size_t>(model.series.size(), 1));
    // Each series row takes 30% of a slot, clamped to 6..16, and all rows together at most a fifth
    // of the width: 4 series, slot 50 gives 4 × 15 = 60.
    out.depth_x = std::min(region.w * 0.2, rows * std::clamp(slot * 0.3, 6.0, 16.0));
  } else {
    out.depth_x = std::clamp(slot * 0.25, 5.0, 16.0);
  }
  // depth_y is 0.6 of depth_x but at most a fifth of the height, and depth_x is recomputed from it
  // so the ratio holds: depth_x 60, height 100 gives depth_y 20, depth_x 33.3.
  out.depth_y = std::min(out.depth_x * 0.6, region.h * 0.2);
  out.depth_x = out.depth_y / 0.6;
}

AxisTitle Title(const TextMeasurer& m, const std::string& text, double length, Point at, double degrees) {
  return {Ellipsize(m, TextRole::kAxisTitle, text, length), at, degrees};
}

}  // namespace

CartesianLayout LayOutCartesian(const TextMeasurer& m, const ChartModel& model, const Rect& region,
                                const std::vector<std::string>& categories, double low, double high) {
  CartesianLayout out;
  out.bars = FamilyOf(model.type) == ChartFamily::kBar;
  out.categories = categories.size();
  ChooseTicks(model, low, high, out);
  ChooseDepth(model, region, categories.size(), out);
  const double title_h = m.LineHeight(TextRole::kAxisTitle);
  const double tick_h = m.LineHeight(TextRole::kTickLabel);
  double tick_w = 0;
  // The widest tick text sets how much room the value axis labels take.
  for (const auto& t : out.tick_texts) tick_w = std::max(tick_w, m.Width(t, TextRole::kTickLabel));
  const bool cat_title = !model.category_axis_title.empty();
  const bool val_title = !model.value_axis_title.empty();

  CategoryLabelRequest request;
  request.labels = categories;
  request.vertical_axis = out.bars;
  request.along_min = region.x;
  request.along_max = region.right();
  if (!out.bars) {
    // Columns and lines: value axis at the left, categories below.
    const double left = region.x + (val_title ? title_h + kTitleGap : 0) + tick_w + kTickGap;
    out.plot.x = left;
    // The right side leaves the back plane's offset and 4 more pixels; the plot is kept at least 1
    // wide.
    out.plot.w = std::max(1.0, region.right() - out.depth_x - 4 - left);
    // Half a tick label height at the top leaves room for the text of the top tick, then the 3D
    // depth.
    out.plot.y = region.y + tick_h / 2 + out.depth_y + 2;
    const double bottom_limit = region.bottom() - (cat_title ? title_h + kTitleGap : 0);
    request.slot = out.plot.w / static_cast<double>(std::max<size_t>(out.categories, 1));
    for (size_t c = 0; c < out.categories; ++c) request.centres.push_back(out.plot.x + request.slot * (c + 0.5));
    // Labels below may take 35% of the height under the plot top, but never less than one line
    // plus the gap.
    request.max_depth = std::max(kLabelGap + tick_h, (bottom_limit - out.plot.y) * 0.35);
    out.labels = LayOutCategoryLabels(m, request);
    // The plot height is whatever the labels' measured depth leaves above the category title.
    out.plot.h = std::max(1.0, bottom_limit - out.labels.depth - out.plot.y);
    if (cat_title)
      out.category_title = Title(m, model.category_axis_title, region.w,
                                 {out.plot.x + out.plot.w / 2, region.bottom() - title_h / 2}, 0);
    if (val_title)
      out.value_title = Title(m, model.value_axis_title, region.h,
                              {region.x + title_h / 2, out.plot.y + out.plot.h / 2}, 90);
  } else {
    // Bars: categories down the left side, values along the bottom.
    const double last_half = m.Width(out.tick_texts.back(), TextRole::kTickLabel) / 2;
    out.plot.y = region.y + out.depth_y + 4;
    const double bottom = region.bottom() - (val_title ? title_h + kTitleGap : 0) - tick_h - kTickGap;
    out.plot.h = std::max(1.0, bottom - out.plot.y);
    request.slot = out.plot.h / static_cast<double>(std::max<size_t>(out.categories, 1));
    for (size_t c = 0; c < out.categories; ++c) request.centres.push_back(out.plot.y + request.slot * (c + 0.5));
    const double left = region.x + (cat_title ? title_h + kTitleGap : 0);
    // Bar labels may take 30% of the region width, at least 20 pixels.
    request.max_depth = std::max(20.0, region.w * 0.3);
    out.labels = LayOutCategoryLabels(m, request);
    // The plot's left edge clears the labels' depth or half the first tick text's width, whichever
    // is larger.
    out.plot.x = left + std::max(out.labels.depth, m.Width(out.tick_texts.front(), TextRole::kTickLabel) / 2);
    // The right end leaves the back plane's offset and half the last tick text, at least 4 pixels.
    out.plot.w = std::max(1.0, region.right() - out.depth_x - std::max(last_half, 4.0) - out.plot.x);
    if (cat_title)
      out.category_title = Title(m, model.category_axis_title, region.h,
                                 {region.x + title_h / 2, out.plot.y + out.plot.h / 2}, 90);
    if (val_title)
      out.value_title = Title(m, model.value_axis_title, region.w,
                              {out.plot.x + out.plot.w / 2, region.bottom() - title_h / 2}, 0);
  }
  return out;
}

}  // namespace tabulyx::chart
