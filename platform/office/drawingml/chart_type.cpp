/*
 * Maps Excel chart type numbers to DrawingML plot styles and back through one table, each row
 * pairing a number with the plot it is written as. PlotStyleOfExcelType reads the table forward by
 * number. ExcelTypeOf first folds a plot into its normalised form, so a variant Excel has no
 * number for lands on an existing row, then searches the table by style. The table and Normalised
 * must agree: every style Normalised can return has exactly one row, checked kind by kind.
 */
#include "platform/office/drawingml/chart_type.h"

#include <array>

namespace tabulyx::office::drawingml {
namespace {

// One table row. Each number and each style appears once, so either can be searched for.
struct TypeRow {
  int excel_type;
  PlotStyle style;
};

// These builders set only the fields that matter for the kind and leave the rest at PlotStyle's
// defaults (Column, Clustered, no markers, not exploded). Normalised resets the same fields to the
// same values, which is what lets operator== in ExcelTypeOf match a row.
constexpr PlotStyle Bars(PlotKind kind, BarDirection direction, Grouping grouping) {
  return PlotStyle{.kind = kind, .direction = direction, .grouping = grouping};
}
constexpr PlotStyle Lines(Grouping grouping, bool markers) {
  return PlotStyle{.kind = PlotKind::Line, .grouping = grouping, .markers = markers};
}
constexpr PlotStyle Pies(PlotKind kind, bool exploded) {
  return PlotStyle{.kind = kind, .grouping = Grouping::Standard, .exploded = exploded};
}

using enum PlotKind;
using enum Grouping;

// Each plot once; ExcelTypeOf searches it the other way round.
constexpr std::array kTypes = {
    TypeRow{xl::kColumnClustered, Bars(Bar, BarDirection::Column, Clustered)},
    TypeRow{xl::kColumnStacked, Bars(Bar, BarDirection::Column, Stacked)},
    TypeRow{xl::kColumnStacked100, Bars(Bar, BarDirection::Column, PercentStacked)},
    TypeRow{xl::k3DColumnClustered, Bars(Bar3D, BarDirection::Column, Clustered)},
    TypeRow{xl::k3DColumnStacked, Bars(Bar3D, BarDirection::Column, Stacked)},
    TypeRow{xl::k3DColumnStacked100, Bars(Bar3D, BarDirection::Column, PercentStacked)},
    TypeRow{xl::k3DColumn, Bars(Bar3D, BarDirection::Column, Standard)},
    TypeRow{xl::kBarClustered, Bars(Bar, BarDirection::Bar, Clustered)},
    TypeRow{xl::kBarStacked, Bars(Bar, BarDirection::Bar, Stacked)},
    TypeRow{xl::kBarStacked100, Bars(Bar, BarDirection::Bar, PercentStacked)},
    TypeRow{xl::k3DBarClustered, Bars(Bar3D, BarDirection::Bar, Clustered)},
    TypeRow{xl::k3DBarStacked, Bars(Bar3D, BarDirection::Bar, Stacked)},
    TypeRow{xl::k3DBarStacked100, Bars(Bar3D, BarDirection::Bar, PercentStacked)},
    TypeRow{xl::kLine, Lines(Standard, false)},
    TypeRow{xl::kLineStacked, Lines(Stacked, false)},
    TypeRow{xl::kLineStacked100, Lines(PercentStacked, false)},
    TypeRow{xl::kLineMarkers, Lines(Standard, true)},
    TypeRow{xl::kLineMarkersStacked, Lines(Stacked, true)},
    TypeRow{xl::kLineMarkersStacked100, Lines(PercentStacked, true)},
    TypeRow{xl::kPie, Pies(Pie, false)},
    TypeRow{xl::k3DPie, Pies(Pie3D, false)},
    TypeRow{xl::kPieExploded, Pies(Pie, true)},
    TypeRow{xl::k3DPieExploded, Pies(Pie3D, true)},
};

// The one plot of each kind that stands for every variant Excel has no
// number for.
PlotStyle Normalised(PlotStyle style) {
  // Clears every field the kind ignores, so two styles that draw alike compare equal. For example,
  // a 2-D column plot with Standard grouping becomes Clustered and maps to kColumnClustered.
  switch (style.kind) {
    case Bar:
      style.markers = style.exploded = false;
      if (style.grouping == Standard) style.grouping = Clustered;
      break;
    case Bar3D:
      style.markers = style.exploded = false;
      // Only 3-D bars fold Standard into Clustered. A 3-D column keeps Standard, because the
      // k3DColumn row is that plot.
      if (style.grouping == Standard && style.direction == BarDirection::Bar) style.grouping = Clustered;
      break;
    case Line:
      style.direction = BarDirection::Column;
      style.exploded = false;
      // Lines have no Clustered row. A line style left at PlotStyle's default grouping therefore
      // maps to kLine or kLineMarkers.
      if (style.grouping == Clustered) style.grouping = Standard;
      break;
    // Pies ignore direction, grouping and markers, so only kind and exploded pick among the four
    // pie rows.
    case Pie:
    case Pie3D:
      style.direction = BarDirection::Column;
      style.grouping = Standard;
      style.markers = false;
      break;
  }
  return style;
}

}  // namespace

// The result is nullopt for any number without a row, kUserDefined included.
std::optional<PlotStyle> PlotStyleOfExcelType(int excel_type) {
  for (const TypeRow& row : kTypes) {
    if (row.excel_type == excel_type) return row.style;
  }
  return std::nullopt;
}

int ExcelTypeOf(const PlotStyle& style) {
  // Example: {Line, Bar, Clustered, markers, exploded} normalises to {Line, Column, Standard,
  // markers, not exploded}, which finds kLineMarkers.
  PlotStyle wanted = Normalised(style);
  for (const TypeRow& row : kTypes) {
    if (row.style == wanted) return row.excel_type;
  }
  return xl::kColumnClustered;  // unreachable: every normalised plot has a row
}

bool IsPie(PlotKind kind) { return kind == Pie || kind == Pie3D; }

std::string UnsupportedChartTypeMessage(int excel_type) {
  return "Chart type " + std::to_string(excel_type) +
         " is not supported: use a bar, column, line or pie type";
}

}  // namespace tabulyx::office::drawingml
