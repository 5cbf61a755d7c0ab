/*
 * Writes the c:plotArea of a chart: a layout, the one plot element that matches the chart's kind
 * with its series and plot-level options, then the axes and the area's shape properties.
 * WritePlotArea decides the axis ids once and passes the same AxisIds both to WritePlot, which
 * lists them as c:axId, and to WriteAxes, so the plot and the axes refer to each other by matching
 * ids. Pie kinds get neither axis ids nor axes. Options come from the template look when it has
 * them and from fixed defaults otherwise.
 */
#include "platform/office/drawingml/chart_plot_writer.h"

#include <algorithm>

#include "platform/office/drawingml/chart_axis_writer.h"
#include "platform/office/drawingml/chart_series_writer.h"
#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

// Excel's defaults for the gaps between bars and between rows of 3-D bars,
// in percent of a bar's width.
constexpr int kGapWidth = 150;

const char* PlotElement(PlotKind kind) {
  switch (kind) {
    case PlotKind::Bar: return "c:barChart";
    case PlotKind::Bar3D: return "c:bar3DChart";
    case PlotKind::Line: return "c:lineChart";
    case PlotKind::Pie: return "c:pieChart";
    case PlotKind::Pie3D: return "c:pie3DChart";
  }
  // Reached only for a value outside the enum.
  return "c:barChart";
}

const char* GroupingText(Grouping grouping) {
  switch (grouping) {
    case Grouping::Standard: return "standard";
    case Grouping::Clustered: return "clustered";
    case Grouping::Stacked: return "stacked";
    case Grouping::PercentStacked: return "percentStacked";
  }
  return "standard";
}

// Category id first, then value, then the depth id only when a depth axis is in use.
void WriteAxisIds(xml::XmlWriter& w, const AxisIds& ids) {
  WriteValue(w, "c:axId", ids.category);
  WriteValue(w, "c:axId", ids.value);
  if (ids.depth) WriteValue(w, "c:axId", *ids.depth);
}

void WriteAllSeries(xml::XmlWriter& w, const Chart& chart) {
  // A pie draws its first series only; the others stay in the model for a
  // later change of type.
  size_t count = IsPie(chart.plot().kind) ? std::min<size_t>(chart.series().size(), 1) : chart.series().size();
  // The min with 1 also covers a chart with no series: the count is then 0 and nothing is written.
  for (size_t i = 0; i < count; ++i) WriteSeries(w, chart, i);
}

void WritePlotLabels(xml::XmlWriter& w, const Chart& chart) {
  // A template's plot-level label formatting is dropped once the chart's data labels were removed.
  if (!chart.data_labels_removed()) WriteFragment(w, chart.look().plot, "dLbls");
}

void WritePlot(xml::XmlWriter& w, const Chart& chart, const AxisIds& ids) {
  const PlotStyle& plot = chart.plot();
  const Fragments& look = chart.look().plot;
  const char* element = PlotElement(plot.kind);
  // Covers both stacked forms; only 2-D bars use it, to force full overlap.
  bool stacked = plot.grouping == Grouping::Stacked || plot.grouping == Grouping::PercentStacked;
  w.StartElement(element);
  switch (plot.kind) {
    case PlotKind::Bar:
    case PlotKind::Bar3D:
      // Each case writes its children in the order the schema gives for that plot element.
      WriteValue(w, "c:barDir", plot.direction == BarDirection::Bar ? "bar" : "col");
      WriteValue(w, "c:grouping", GroupingText(plot.grouping));
      WriteFragmentOr(w, look, "varyColors", "0");
      WriteAllSeries(w, chart);
      WritePlotLabels(w, chart);
      // Without a template gap, bars are spaced 150 percent of a bar's width apart.
      WriteFragmentOr(w, look, "gapWidth", std::to_string(kGapWidth));
      // Only 2-D bars take overlap and series lines; 3-D bars take gapDepth and a shape, which
      // defaults to box.
      if (plot.kind == PlotKind::Bar) {
        // Stacked bars lie on top of each other only when they overlap fully.
        if (stacked) WriteValue(w, "c:overlap", 100);
        else WriteFragment(w, look, "overlap");
        WriteFragment(w, look, "serLines");
      } else {
        WriteFragment(w, look, "gapDepth");
        WriteFragmentOr(w, look, "shape", "box");
      }
      break;
    case PlotKind::Line:
      WriteValue(w, "c:grouping", GroupingText(plot.grouping));
      WriteFragmentOr(w, look, "varyColors", "0");
      WriteAllSeries(w, chart);
      WritePlotLabels(w, chart);
      WriteFragment(w, look, "dropLines");
      WriteFragment(w, look, "hiLowLines");
      WriteFragment(w, look, "upDownBars");
      // The plot-level marker flag follows the chart setting; WriteSeries also gives each series a
      // symbol of none when markers are off.
      WriteBool(w, "c:marker", plot.markers);
      break;
    case PlotKind::Pie:
    case PlotKind::Pie3D:
      // Pies vary colours per slice by default, unlike bars and lines.
      WriteFragmentOr(w, look, "varyColors", "1");
      WriteAllSeries(w, chart);
      WritePlotLabels(w, chart);
      // The first slice angle exists only on 2-D pies and defaults to 0 degrees.
      if (plot.kind == PlotKind::Pie) WriteFragmentOr(w, look, "firstSliceAng", "0");
      break;
  }
  // Pies have no axes, so they list no axis ids either.
  if (!IsPie(plot.kind)) WriteAxisIds(w, ids);
  w.EndElement(element);
}

}  // namespace

void WritePlotArea(xml::XmlWriter& w, const Chart& chart) {
  const PlotStyle& plot = chart.plot();
  // A 3-D column with standard grouping puts its series one behind the
  // other, on a depth axis of their names.
  AxisIds ids;
  // Only Bar3D with standard grouping gets a depth id, making three ids; Bar3D clustered, for
  // example, keeps two ids and no depth axis.
  if (plot.kind == PlotKind::Bar3D && plot.grouping == Grouping::Standard) ids.depth = kDepthAxisId;

  w.StartElement("c:plotArea");
  // When the template has no layout, an empty self-closing c:layout is written, so the plot area
  // always starts with a layout.
  if (!WriteFragment(w, chart.look().plot_area, "layout")) {
    w.StartElement("c:layout");
    w.EndElement("c:layout", xml::XmlWriter::Empty::SelfClose);
  }
  WritePlot(w, chart, ids);
  if (!IsPie(plot.kind)) WriteAxes(w, chart, ids);
  WriteFragment(w, chart.look().plot_area, "spPr");
  w.EndElement("c:plotArea");
}

}  // namespace tabulyx::office::drawingml
