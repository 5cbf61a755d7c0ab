/*
 * Builds the c:chartSpace XML of a chart part. ChartPartXml writes the space-level settings first.
 * WriteChart then writes the title, the 3-D view and walls, the plot area (through WritePlotArea)
 * and the legend. Last come the space's shape and text properties and, when an id is given, the
 * externalData link. Each slot takes the template's fragment from chart.look() when there is one,
 * and otherwise a fixed default or nothing, so the elements keep the schema's order whatever the
 * template held.
 */
#include "platform/office/drawingml/chart_part_writer.h"

#include "platform/office/drawingml/chart_plot_writer.h"
#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

// Maps the position to the schema's one-letter legendPos value; the return after the switch covers
// a value outside the enum and falls back to right.
const char* LegendPositionText(LegendPosition position) {
  switch (position) {
    case LegendPosition::Right: return "r";
    case LegendPosition::Bottom: return "b";
    case LegendPosition::Top: return "t";
    case LegendPosition::Left: return "l";
  }
  return "r";
}

// The angles Excel gives a new 3-D chart: bars seen from slightly above and
// to the side, a pie tilted towards the viewer.
void WriteDefaultView(xml::XmlWriter& w, const PlotStyle& plot) {
  w.StartElement("c:view3D");
  if (plot.kind == PlotKind::Pie3D) {
    WriteValue(w, "c:rotX", 30);
    WriteValue(w, "c:rotY", 0);
    WriteBool(w, "c:rAngAx", false);
  } else {
    // Only standard grouping has a depth axis, so only then are right-angled axes turned off and a
    // perspective of 30 added; clustered or stacked 3-D bars keep right angles.
    bool depth = plot.grouping == Grouping::Standard;
    WriteValue(w, "c:rotX", 15);
    WriteValue(w, "c:rotY", 20);
    WriteBool(w, "c:rAngAx", !depth);
    if (depth) WriteValue(w, "c:perspective", 30);
  }
  w.EndElement("c:view3D");
}

void WriteLegend(xml::XmlWriter& w, const Chart& chart) {
  const Fragments& look = chart.look().legend;
  w.StartElement("c:legend");
  WriteValue(w, "c:legendPos", LegendPositionText(chart.legend().position));
  WriteFragment(w, look, "layout");
  WriteFragmentOr(w, look, "overlay", "0");
  WriteFragment(w, look, "spPr");
  WriteFragment(w, look, "txPr");
  w.EndElement("c:legend");
}

void WriteChart(xml::XmlWriter& w, const Chart& chart) {
  const ChartLook& look = chart.look();
  // Only the two 3-D kinds get view3D, floor and walls, so a 2-D chart leaves them out even when
  // its template carried them.
  bool three_d = chart.plot().kind == PlotKind::Bar3D || chart.plot().kind == PlotKind::Pie3D;
  w.StartElement("c:chart");
  if (chart.title().shown) WriteTitle(w, chart.title().text, chart.title().font, look.title);
  // autoTitleDeleted is true exactly when no title element was written above.
  WriteBool(w, "c:autoTitleDeleted", !chart.title().shown);
  if (three_d) {
    // WriteFragment reports whether the template had a view3D; without one, the angles of a new
    // 3-D chart are written instead.
    if (!WriteFragment(w, look.chart, "view3D")) WriteDefaultView(w, chart.plot());
    WriteFragment(w, look.chart, "floor");
    WriteFragment(w, look.chart, "sideWall");
    WriteFragment(w, look.chart, "backWall");
  }
  WritePlotArea(w, chart);
  if (chart.legend().shown) WriteLegend(w, chart);
  WriteBool(w, "c:plotVisOnly", true);
  // Blank cells are shown as gaps unless the template chose another setting.
  WriteFragmentOr(w, look.chart, "dispBlanksAs", "gap");
  w.EndElement("c:chart");
}

}  // namespace

std::string ChartPartXml(const Chart& chart, const ChartPartOptions& options) {
  const ChartLook& look = chart.look();
  return PartXml("c:chartSpace", {}, [&](xml::XmlWriter& w) {
    // Dates in the cached data are counted in the 1900 date system.
    WriteBool(w, "c:date1904", false);
    // Without a template setting, the corners are square.
    WriteFragmentOr(w, look.space, "roundedCorners", "0");
    WriteFragment(w, look.space, "style");
    WriteFragment(w, look.space, "clrMapOvr");
    WriteChart(w, chart);
    WriteFragment(w, look.space, "spPr");
    WriteFragment(w, look.space, "txPr");
    if (!options.external_data_id.empty()) {
      w.StartElement("c:externalData");
      // The id is written as given; this function does not create the package relationship it
      // names.
      w.Attribute("r:id", options.external_data_id);
      WriteBool(w, "c:autoUpdate", false);
      w.EndElement("c:externalData");
    }
  });
}

}  // namespace tabulyx::office::drawingml
