// Chart types: Excel's chart type numbers (XlChartType) and the DrawingML
// plot each one is written as. A chart keeps its type as a PlotStyle, so a
// template's plot (read from its chart part) and a number set by the caller
// meet in one representation.
#pragma once
#include <optional>
#include <string>

namespace tabulyx::office::drawingml {

// Excel's numbers for the chart types this engine draws.
namespace xl {
inline constexpr int kColumnClustered = 51;
inline constexpr int kColumnStacked = 52;
inline constexpr int kColumnStacked100 = 53;
inline constexpr int k3DColumnClustered = 54;
inline constexpr int k3DColumnStacked = 55;
inline constexpr int k3DColumnStacked100 = 56;
inline constexpr int k3DColumn = -4100;
inline constexpr int kBarClustered = 57;
inline constexpr int kBarStacked = 58;
inline constexpr int kBarStacked100 = 59;
inline constexpr int k3DBarClustered = 60;
inline constexpr int k3DBarStacked = 61;
inline constexpr int k3DBarStacked100 = 62;
inline constexpr int kLine = 4;
inline constexpr int kLineStacked = 63;
inline constexpr int kLineStacked100 = 64;
inline constexpr int kLineMarkers = 65;
inline constexpr int kLineMarkersStacked = 66;
inline constexpr int kLineMarkersStacked100 = 67;
inline constexpr int kPie = 5;
inline constexpr int k3DPie = -4102;
inline constexpr int kPieExploded = 69;
inline constexpr int k3DPieExploded = 70;
// ApplyCustomType's gallery for a chart type the user saved under a name.
inline constexpr int kUserDefined = 22;
}  // namespace xl

// The DrawingML plot element.
enum class PlotKind { Bar, Bar3D, Line, Pie, Pie3D };
enum class BarDirection { Bar, Column };
// Bars use Clustered, Stacked, PercentStacked (a 3-D column also Standard:
// bars one behind the other on a depth axis); lines Standard, Stacked,
// PercentStacked; pies ignore it.
enum class Grouping { Standard, Clustered, Stacked, PercentStacked };

struct PlotStyle {
  PlotKind kind = PlotKind::Bar;
  BarDirection direction = BarDirection::Column;
  Grouping grouping = Grouping::Clustered;
  bool markers = false;   // lines: a marker at every point
  bool exploded = false;  // pies: slices pulled apart
  friend bool operator==(const PlotStyle&, const PlotStyle&) = default;
};

// The plot of an Excel chart type number; nullopt for a number this engine
// does not draw (area, scatter, doughnut, ...).
std::optional<PlotStyle> PlotStyleOfExcelType(int excel_type);
// The Excel number of a plot; a combination Excel has no number for (a 2-D
// bar with standard grouping, a 3-D bar on a depth axis) is read as the
// clustered type, as Excel does.
int ExcelTypeOf(const PlotStyle& style);
// Pies show one series, have no axes and colour each slice.
bool IsPie(PlotKind kind);
// The message for a number that PlotStyleOfExcelType refuses.
std::string UnsupportedChartTypeMessage(int excel_type);

}  // namespace tabulyx::office::drawingml
