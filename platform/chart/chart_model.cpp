/*
 * Reads the chart model for drawing and classifies the numeric chart-type codes. Categories and
 * Value read series data as given, so shortfalls and non-finite entries surface as blank
 * categories or empty values. The free predicates map a type code onto its family, stacking,
 * depth, markers and explosion. The renderer and the setters call them instead of storing those
 * readings on the model.
 */
#include "platform/chart/chart_model.h"

#include <cmath>

namespace tabulyx::chart {

std::vector<std::string> ChartModel::Categories() const {
  if (series.empty()) return {};
  const Series& first = series.front();
  if (!first.categories.empty()) return first.categories;
  // A first series with values but no category texts gets one blank name per value. For example,
  // three values give three empty strings, so later series still line up by index.
  return std::vector<std::string>(first.values.size());
}

std::optional<double> ChartModel::Value(size_t s, size_t c) const {
  // An index out of range reads as missing rather than as an error, so a later series shorter than
  // the first is empty at its trailing categories.
  if (s >= series.size() || c >= series[s].values.size()) return std::nullopt;
  const double v = series[s].values[c];
  // NaN and infinities are stored as given and only treated as missing here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

bool IsChartType(std::int32_t type) {
  switch (type) {
    case kColumnClustered: case kColumnStacked: case kBarClustered: case kBarStacked: case kLine:
    case kLineMarkers: case kLineStacked: case kLineStacked100Markers: case kPie: case kPieExploded:
    case kColumn3D: case kColumnClustered3D: case kColumnStacked3D: case kBarClustered3D: case kBarStacked3D:
    case kPie3D: case kPieExploded3D:
      return true;
    default:
      return false;
  }
}

// Any code not listed falls back to the column family. SetChartType admits only codes that
// IsChartType accepts.
ChartFamily FamilyOf(std::int32_t type) {
  switch (type) {
    case kBarClustered: case kBarStacked: case kBarClustered3D: case kBarStacked3D:
      return ChartFamily::kBar;
    case kLine: case kLineMarkers: case kLineStacked: case kLineStacked100Markers:
      return ChartFamily::kLine;
    case kPie: case kPieExploded: case kPie3D: case kPieExploded3D:
      return ChartFamily::kPie;
    default:
      return ChartFamily::kColumn;
  }
}

bool IsStacked(std::int32_t type) {
  return type == kColumnStacked || type == kBarStacked || type == kLineStacked || type == kLineStacked100Markers ||
         type == kColumnStacked3D || type == kBarStacked3D;
}

// Only the 100% line type is percent-stacked. It is also listed in IsStacked, so a percent chart
// counts as stacked as well.
bool IsPercentStacked(std::int32_t type) { return type == kLineStacked100Markers; }

bool IsThreeD(std::int32_t type) {
  return type == kColumn3D || type == kColumnClustered3D || type == kColumnStacked3D || type == kBarClustered3D ||
         type == kBarStacked3D || type == kPie3D || type == kPieExploded3D;
}

bool HasMarkers(std::int32_t type) { return type == kLineMarkers || type == kLineStacked100Markers; }

bool IsExplodedPie(std::int32_t type) { return type == kPieExploded || type == kPieExploded3D; }

// Relies on the position codes being contiguous, 0 through 4.
bool IsLegendPosition(std::int32_t position) { return position >= kLegendAutomatic && position <= kLegendRight; }

}  // namespace tabulyx::chart
