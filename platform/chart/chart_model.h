// What a chart space holds: the chart as its caller described it, kept
// verbatim (the journal records it so), with the readings drawing needs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/chart_space.h"
#include "platform/chart/number_format.h"

namespace tabulyx::chart {

struct Series {
  std::string name;                     // UTF-8
  std::vector<std::string> categories;  // as given with the series
  std::vector<double> values;           // as given; non-finite = missing
};

struct ChartModel {
  std::int32_t type = kColumnClustered;
  std::string title;  // may hold line breaks
  std::string category_axis_title;
  std::string value_axis_title;
  std::string number_format_text = "General";
  NumberFormat number_format;
  std::optional<double> minimum;
  std::optional<double> maximum;
  bool legend_shown = false;
  std::int32_t legend_position = kLegendRight;
  std::vector<Series> series;

  // The chart's categories: those of the first series (blank ones for a
  // first series with values but no category texts).
  std::vector<std::string> Categories() const;
  // The value of series `s` at category `c`; empty when missing.
  std::optional<double> Value(size_t s, size_t c) const;
};

enum class ChartFamily { kColumn, kBar, kLine, kPie };

bool IsChartType(std::int32_t type);
ChartFamily FamilyOf(std::int32_t type);
bool IsStacked(std::int32_t type);
bool IsPercentStacked(std::int32_t type);
bool IsThreeD(std::int32_t type);
bool HasMarkers(std::int32_t type);
bool IsExplodedPie(std::int32_t type);
// Legend position codes 0..4.
bool IsLegendPosition(std::int32_t position);

}  // namespace tabulyx::chart
