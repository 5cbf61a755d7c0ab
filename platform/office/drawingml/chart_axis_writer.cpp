/*
 * Writes a chart's axes: a category axis, a value axis and, when the ids hold a depth axis, a
 * series axis. Each axis follows the same schema-ordered path. WriteAxisStart writes the id,
 * scaling, deletion flag, position, gridlines and title. The value axis then adds its number
 * format, and WriteTicksAndText writes the tick marks, the text and the id of the crossed axis
 * before each type's own settings. Scales, spacings, tick marks and number formats come from the
 * Chart, and template-borne elements come from its AxisLook fragments.
 */
#include "platform/office/drawingml/chart_axis_writer.h"

#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

const char* TickMarkText(TickMark mark) {
  switch (mark) {
    case TickMark::None: return "none";
    case TickMark::Inside: return "in";
    case TickMark::Outside: return "out";
    case TickMark::Cross: return "cross";
  }
  // Every enumerator returns inside the switch, so only a value outside the enum reaches this
  // line, and it gets "out".
  return "out";
}

void WriteScaling(xml::XmlWriter& w, std::optional<double> maximum = {}, std::optional<double> minimum = {}) {
  w.StartElement("c:scaling");
  // The schema puts orientation before max and max before min, so this order of elements is fixed.
  WriteValue(w, "c:orientation", "minMax");
  if (maximum) WriteValue(w, "c:max", NumberText(*maximum));
  if (minimum) WriteValue(w, "c:min", NumberText(*minimum));
  w.EndElement("c:scaling");
}

// The elements every axis starts with, up to its title, in schema order.
struct AxisStart {
  long long id;
  const char* position;
  // This is a reference member, so an AxisStart must not outlive the look it names; each one here
  // is a temporary within a single call.
  const AxisLook& look;
  const AxisTitle* title;
};

// A new Excel chart has gridlines on its value axis; a template decides for
// itself.
void WriteAxisStart(xml::XmlWriter& w, const AxisStart& axis, bool default_gridlines,
                    std::optional<double> maximum = {}, std::optional<double> minimum = {}) {
  WriteValue(w, "c:axId", axis.id);
  WriteScaling(w, maximum, minimum);
  WriteFragmentOr(w, axis.look.elements, "delete", "0");
  WriteValue(w, "c:axPos", axis.position);
  // WriteFragment returns whether it wrote anything, so the default gridlines appear only when the
  // look has none and the caller asks for them.
  if (!WriteFragment(w, axis.look.elements, "majorGridlines") && default_gridlines) {
    w.StartElement("c:majorGridlines");
    w.EndElement("c:majorGridlines", xml::XmlWriter::Empty::SelfClose);
  }
  WriteFragment(w, axis.look.elements, "minorGridlines");
  // A hidden title writes nothing, and the depth axis passes no title at all.
  if (axis.title && axis.title->shown) WriteTitle(w, axis.title->text, std::nullopt, axis.look.title);
}

// A format of its own, or the one linked to the source cells: the first
// series' format, as Excel writes it (readers draw the labels with it).
void WriteNumberFormat(xml::XmlWriter& w, const Chart& chart, const ValueAxis& axis) {
  const bool linked = axis.number_format.empty();
  std::string_view code = axis.number_format;
  // With no format of its own and a first series cached as "0.0%", the axis gets "0.0%" with
  // sourceLinked 1. With no series, or a series whose cached code is empty, it gets "General".
  if (linked) code = chart.series().empty() ? std::string_view("General") : chart.series().front().values.format_code;
  if (code.empty()) code = "General";
  w.StartElement("c:numFmt");
  w.Attribute("formatCode", code);
  w.Attribute("sourceLinked", std::string_view(linked ? "1" : "0"));
  w.EndElement("c:numFmt", xml::XmlWriter::Empty::SelfClose);
}

// The elements between the number format and the crossing axis.
void WriteTicksAndText(xml::XmlWriter& w, const AxisLook& look, TickMark major, long long crossed) {
  WriteValue(w, "c:majorTickMark", TickMarkText(major));
  WriteFragmentOr(w, look.elements, "minorTickMark", "none");
  WriteFragmentOr(w, look.elements, "tickLblPos", "nextTo");
  WriteFragment(w, look.elements, "spPr");
  WriteFragment(w, look.elements, "txPr");
  // crossAx names the other axis's id: the category and value axes point at each other, and the
  // depth axis points at the value axis.
  WriteValue(w, "c:crossAx", crossed);
  WriteFragmentOr(w, look.elements, "crosses", "autoZero");
}

void WriteCategoryAxis(xml::XmlWriter& w, const Chart& chart, const AxisIds& ids, bool horizontal_bars) {
  const CategoryAxis& axis = chart.category_axis();
  const AxisLook& look = chart.look().category_axis;
  w.StartElement("c:catAx");
  // Horizontal bars swap the sides: categories run down the left and values along the bottom.
  WriteAxisStart(w, {ids.category, horizontal_bars ? "l" : "b", look, &axis.title}, false);
  WriteTicksAndText(w, look, axis.major_tick_mark, ids.value);
  WriteFragmentOr(w, look.elements, "auto", "1");
  WriteFragmentOr(w, look.elements, "lblAlgn", "ctr");
  WriteFragmentOr(w, look.elements, "lblOffset", "100");
  // Spacings are written only when set; leaving them out keeps Excel's automatic spacing.
  if (axis.tick_label_spacing) WriteValue(w, "c:tickLblSkip", *axis.tick_label_spacing);
  if (axis.tick_mark_spacing) WriteValue(w, "c:tickMarkSkip", *axis.tick_mark_spacing);
  WriteFragmentOr(w, look.elements, "noMultiLvlLbl", "0");
  w.EndElement("c:catAx");
}

void WriteValueAxis(xml::XmlWriter& w, const Chart& chart, const AxisIds& ids, bool horizontal_bars) {
  const ValueAxis& axis = chart.value_axis();
  const AxisLook& look = chart.look().value_axis;
  w.StartElement("c:valAx");
  // Only a look that did not come from a template gets the default value-axis gridlines.
  WriteAxisStart(w, {ids.value, horizontal_bars ? "b" : "l", look, &axis.title}, !chart.look().from_template,
                 axis.maximum, axis.minimum);
  WriteNumberFormat(w, chart, axis);
  WriteTicksAndText(w, look, axis.major_tick_mark, ids.category);
  WriteFragmentOr(w, look.elements, "crossBetween", "between");
  if (axis.major_unit) WriteValue(w, "c:majorUnit", NumberText(*axis.major_unit));
  WriteFragment(w, look.elements, "minorUnit");
  WriteFragment(w, look.elements, "dispUnits");
  w.EndElement("c:valAx");
}

// The depth axis shows the series names behind the front row.
void WriteDepthAxis(xml::XmlWriter& w, const AxisIds& ids) {
  // This AxisLook has no fragments and is shared by every call, so the depth axis takes none of
  // the chart's look.
  static const AxisLook kDefault;
  w.StartElement("c:serAx");
  WriteAxisStart(w, {*ids.depth, "b", kDefault, nullptr}, false);
  WriteTicksAndText(w, kDefault, TickMark::Outside, ids.value);
  w.EndElement("c:serAx");
}

}  // namespace

void WriteAxes(xml::XmlWriter& w, const Chart& chart, const AxisIds& ids) {
  // Only bar-direction plots of the bar kinds turn horizontal; other kinds keep categories along
  // the bottom.
  bool horizontal_bars = chart.plot().direction == BarDirection::Bar &&
                         (chart.plot().kind == PlotKind::Bar || chart.plot().kind == PlotKind::Bar3D);
  WriteCategoryAxis(w, chart, ids, horizontal_bars);
  WriteValueAxis(w, chart, ids, horizontal_bars);
  // The depth axis is written last, and only when an id was given for it; WriteDepthAxis
  // dereferences that id.
  if (ids.depth) WriteDepthAxis(w, ids);
}

}  // namespace tabulyx::office::drawingml
