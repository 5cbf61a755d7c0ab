/*
 * Validates and applies changes to a Chart's type, data labels and axis scales. Every refusal is
 * an E_INVALIDARG status built by Refuse, returned before any member changes. Messages number
 * series and points from 1, although the calls take them from 0. ApplyBuiltInType reuses SetType
 * and then drops the whole look. ApplyTemplate replaces the plot, look, legend and axes but
 * carries the axis title texts across.
 */
#include "platform/office/drawingml/chart.h"

#include <cmath>

namespace tabulyx::office::drawingml {
namespace {

// Excel's bounds of TickLabelSpacing and TickMarkSpacing.
constexpr int kMaxSpacing = 31999;

Status Refuse(const std::string& message) { return Status::Failure(com::E_INVALIDARG, message); }

// Only NaN and the infinities are refused; nullopt, meaning automatic, always passes.
Status CheckScale(std::optional<double> value, const char* what) {
  if (value && !std::isfinite(*value)) return Refuse(std::string("The value axis ") + what + " must be a number");
  return {};
}

Status CheckSpacing(std::optional<int> spacing, const char* what) {
  if (spacing && (*spacing < 1 || *spacing > kMaxSpacing)) {
    return Refuse(std::string("The category axis ") + what + " must be from 1 to " + std::to_string(kMaxSpacing) +
                  ", not " + std::to_string(*spacing));
  }
  return {};
}

std::string Number(double value) {
  std::string text = std::to_string(value);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

Status Chart::SetType(int excel_type) {
  std::optional<PlotStyle> style = PlotStyleOfExcelType(excel_type);
  if (!style) return Refuse(UnsupportedChartTypeMessage(excel_type));
  // Between pies and charts with axes the plot's own formatting (colours
  // varied by point, slice colours and distances) has no meaning.
  if (IsPie(plot_.kind) != IsPie(style->kind)) {
    look_.plot.clear();
    for (SeriesLook& series : look_.series) series.data_points.clear();
  }
  plot_ = *style;
  return {};
}

Status Chart::ApplyBuiltInType(int excel_type) {
  TABULYX_RETURN_IF_FAILED(SetType(excel_type));
  look_ = {};
  return {};
}

void Chart::ApplyTemplate(const ChartTemplate& chart_template) {
  plot_ = chart_template.plot;
  look_ = chart_template.look;
  title_.shown = chart_template.title_shown;
  // Any font set earlier gives way to the template's formatting, because nullopt means the
  // template's or Excel's formatting.
  title_.font.reset();
  legend_ = chart_template.legend;
  // The template decides which axis titles show and the scales; the texts
  // stay ours.
  std::string category_title = std::move(category_axis_.title.text);
  std::string value_title = std::move(value_axis_.title.text);
  category_axis_ = chart_template.category_axis;
  value_axis_ = chart_template.value_axis;
  category_axis_.title.text = std::move(category_title);
  value_axis_.title.text = std::move(value_title);
  // Clearing the flag lets the template's data labels show again, even after RemoveDataLabels.
  data_labels_removed_ = false;
}

Status Chart::SetSourceDataByRows(const SourceRange& range, const CellReader& read, const SourceLabels& labels,
                                  const CellFormatReader& format) {
  return SeriesFromRows(range, read, labels, series_, format);
}

void Chart::RemoveDataLabels() {
  data_labels_removed_ = true;
  for (Series& one : series_) one.point_labels.clear();
}

Status Chart::SetPointLabel(size_t series, size_t point, std::optional<std::string> text) {
  if (series >= series_.size()) {
    return Refuse("The chart has no series " + std::to_string(series + 1) + " (it has " +
                  std::to_string(series_.size()) + ")");
  }
  Series& one = series_[series];
  // Points are counted in the series' values.
  if (point >= one.values.points.size()) {
    return Refuse("Series " + std::to_string(series + 1) + " has no point " + std::to_string(point + 1) +
                  " (it has " + std::to_string(one.values.points.size()) + ")");
  }
  // A stored nullopt means a label that shows the value, not a missing label.
  one.point_labels[point] = std::move(text);
  return {};
}

Status Chart::HidePointLabel(size_t series, size_t point) {
  // SetPointLabel does the bounds checks. The erase then removes the entry it made, so a hidden
  // point has no entry at all.
  TABULYX_RETURN_IF_FAILED(SetPointLabel(series, point, std::nullopt));
  series_[series].point_labels.erase(point);
  return {};
}

Status Chart::SetValueMinimum(std::optional<double> minimum) {
  TABULYX_RETURN_IF_FAILED(CheckScale(minimum, "minimum"));
  // Each bound is checked only against the other's current value, so the order of calls matters.
  // With maximum 5, SetValueMinimum(10) is refused until SetValueMaximum(20) has run, and equal
  // bounds are refused too.
  if (minimum && value_axis_.maximum && *minimum >= *value_axis_.maximum) {
    return Refuse("The value axis minimum " + Number(*minimum) + " must be below its maximum " +
                  Number(*value_axis_.maximum));
  }
  value_axis_.minimum = minimum;
  return {};
}

Status Chart::SetValueMaximum(std::optional<double> maximum) {
  TABULYX_RETURN_IF_FAILED(CheckScale(maximum, "maximum"));
  if (maximum && value_axis_.minimum && *maximum <= *value_axis_.minimum) {
    return Refuse("The value axis maximum " + Number(*maximum) + " must be above its minimum " +
                  Number(*value_axis_.minimum));
  }
  value_axis_.maximum = maximum;
  return {};
}

Status Chart::SetValueMajorUnit(std::optional<double> major_unit) {
  TABULYX_RETURN_IF_FAILED(CheckScale(major_unit, "major unit"));
  // A negative finite number passes CheckScale but fails this test.
  if (major_unit && *major_unit <= 0) return Refuse("The value axis major unit must be above 0");
  value_axis_.major_unit = major_unit;
  return {};
}

Status Chart::SetTickLabelSpacing(std::optional<int> spacing) {
  TABULYX_RETURN_IF_FAILED(CheckSpacing(spacing, "tick label spacing"));
  category_axis_.tick_label_spacing = spacing;
  return {};
}

Status Chart::SetTickMarkSpacing(std::optional<int> spacing) {
  TABULYX_RETURN_IF_FAILED(CheckSpacing(spacing, "tick mark spacing"));
  category_axis_.tick_mark_spacing = spacing;
  return {};
}

}  // namespace tabulyx::office::drawingml
