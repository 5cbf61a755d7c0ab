/*
 * Turns a chart template package, or a bare chart part, into a ChartTemplate. The plot kind and
 * settings go into model fields, and formatting elements are copied into ChartLook fragments that
 * the writers put back. ReadChartTemplateFile and ReadChartTemplate open the package under size
 * limits, ReadOpenedTemplate finds its chart part, and ChartTemplateFromChartPart parses that part
 * with libxml2. The parser walks chartSpace, chart, plotArea and the first supported plot element.
 * Each failure returns an E_INVALIDARG status with a reason.
 */
#include "platform/office/drawingml/chart_template_reader.h"

#include <libxml/tree.h>

#include <charconv>
#include <initializer_list>

#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/template_fragment.h"
#include "platform/office/package/package_reader.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::drawingml {
namespace {

// A chart part of a few megabytes is already far beyond any real template.
constexpr package::ReadLimits kTemplateLimits{.max_item_size = std::uint64_t{16} << 20,
                                              .max_total_size = std::uint64_t{64} << 20};

// Prefixes each reason so the message names the template as the cause.
Status Refuse(const std::string& why) {
  return Status::Failure(com::E_INVALIDARG, "The chart template cannot be used: " + why);
}

// ---- navigation over the chart namespace ----

xmlNode* Child(xmlNode* parent, std::string_view name) {
  // A null parent gives null, so lookups can chain over missing elements, as in Child(Child(root,
  // "chart"), "plotArea").
  if (!parent) return nullptr;
  for (xmlNode* child = parent->children; child; child = child->next) {
    if (IsChartElement(child, name)) return child;
  }
  return nullptr;
}

std::vector<xmlNode*> ChildrenNamed(xmlNode* parent, std::string_view name) {
  std::vector<xmlNode*> found;
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (IsChartElement(child, name)) found.push_back(child);
  }
  return found;
}

// The val attribute of a child, empty when there is none.
std::string Val(xmlNode* parent, std::string_view name) {
  xmlNode* child = Child(parent, name);
  if (!child) return {};
  // xmlGetProp returns an allocated copy, which is released with xmlFree once it has been copied
  // into text.
  xmlChar* value = xmlGetProp(child, reinterpret_cast<const xmlChar*>("val"));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

// CT_Boolean: a missing val means true.
bool BoolVal(xmlNode* parent, std::string_view name, bool absent) {
  xmlNode* child = Child(parent, name);
  if (!child) return absent;
  // A present element without val counts as true; any val other than 1 or true, such as "0" or
  // "false", counts as false.
  if (!xmlHasProp(child, reinterpret_cast<const xmlChar*>("val"))) return true;
  std::string value = Val(parent, name);
  return value == "1" || value == "true";
}

template <class Number>
std::optional<Number> NumberVal(xmlNode* parent, std::string_view name) {
  std::string text = Val(parent, name);
  Number value{};
  // Only text that parses completely is accepted: "12" gives 12, while "12px", an empty string or
  // an out-of-range number give nullopt.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Copies the listed children that are present into `fragments`.
void Take(Fragments& fragments, xmlNode* parent, std::initializer_list<std::string_view> names,
          const std::vector<std::string_view>& leave_out = {}) {
  for (std::string_view name : names) {
    // A repeated name overwrites the earlier entry; leave_out is passed on to CopyTemplateElement
    // with each child.
    if (xmlNode* child = Child(parent, name)) fragments[std::string(name)] = CopyTemplateElement(child, leave_out);
  }
}

// ---- the plot ----

constexpr std::string_view kPlotElements[] = {"barChart", "bar3DChart", "lineChart", "pieChart", "pie3DChart"};

PlotStyle ReadPlotStyle(xmlNode* plot) {
  PlotStyle style;
  std::string_view name = reinterpret_cast<const char*>(plot->name);
  if (name == "barChart" || name == "bar3DChart") {
    style.kind = name == "barChart" ? PlotKind::Bar : PlotKind::Bar3D;
    // A missing or unknown barDir reads as a column, and an unknown bar grouping reads as
    // clustered.
    style.direction = Val(plot, "barDir") == "bar" ? BarDirection::Bar : BarDirection::Column;
    std::string grouping = Val(plot, "grouping");
    style.grouping = grouping == "stacked"          ? Grouping::Stacked
                     : grouping == "percentStacked" ? Grouping::PercentStacked
                     : grouping == "standard"       ? Grouping::Standard
                                                    : Grouping::Clustered;
  } else if (name == "lineChart") {
    style.kind = PlotKind::Line;
    std::string grouping = Val(plot, "grouping");
    style.grouping = grouping == "stacked"          ? Grouping::Stacked
                     : grouping == "percentStacked" ? Grouping::PercentStacked
                                                    : Grouping::Standard;
    // Excel marks the plot as having markers and turns them off per series.
    std::vector<xmlNode*> series = ChildrenNamed(plot, "ser");
    // With series present, markers start false and turn on if any series has a symbol other than
    // none, including a series with no marker element, since Val then gives an empty string; only
    // a plot without series uses the plot's own marker flag.
    style.markers = series.empty() ? BoolVal(plot, "marker", false) : false;
    for (xmlNode* one : series) style.markers |= Val(Child(one, "marker"), "symbol") != "none";
  } else {
    style.kind = name == "pieChart" ? PlotKind::Pie : PlotKind::Pie3D;
    style.grouping = Grouping::Standard;
    // One series with a positive explosion marks the whole pie as exploded; the amount itself is
    // kept as that series' explosion fragment.
    for (xmlNode* one : ChildrenNamed(plot, "ser")) style.exploded |= NumberVal<long>(one, "explosion").value_or(0) > 0;
  }
  return style;
}

void ReadSeriesLooks(xmlNode* plot, std::vector<SeriesLook>& looks) {
  for (xmlNode* series : ChildrenNamed(plot, "ser")) {
    SeriesLook& look = looks.emplace_back();
    // Labels of the template's own points do not fit our data.
    Take(look.elements, series, {"spPr", "marker", "smooth", "invertIfNegative", "shape", "explosion"});
    // dLbls is copied without its dLbl children, the per-point labels.
    Take(look.elements, series, {"dLbls"}, {"dLbl"});
    // Each dPt is copied whole, in document order.
    for (xmlNode* point : ChildrenNamed(series, "dPt")) look.data_points.push_back(CopyTemplateElement(point));
  }
}

// ---- titles, legend, axes ----

LegendPosition LegendPositionOf(const std::string& text) {
  if (text == "b") return LegendPosition::Bottom;
  if (text == "t") return LegendPosition::Top;
  if (text == "l") return LegendPosition::Left;
  // A missing or unknown position reads as right.
  return LegendPosition::Right;
}

TickMark TickMarkOf(const std::string& text) {
  if (text == "none") return TickMark::None;
  if (text == "in") return TickMark::Inside;
  if (text == "cross") return TickMark::Cross;
  // A missing or unknown value reads as outside.
  return TickMark::Outside;
}

void ReadAxisLook(xmlNode* axis, AxisLook& look, AxisTitle& title, TickMark& major_tick_mark) {
  if (!axis) return;
  Take(look.elements, axis,
       {"delete", "majorGridlines", "minorGridlines", "minorTickMark", "tickLblPos", "spPr", "txPr", "crosses",
        "lblAlgn", "lblOffset", "noMultiLvlLbl", "crossBetween", "minorUnit", "dispUnits"});
  // An axis title in the template marks the title as shown; its text is not read.
  if (xmlNode* axis_title = Child(axis, "title")) {
    title.shown = true;
    Take(look.title, axis_title, {"layout", "overlay", "spPr", "txPr"});
  }
  // The tick mark changes only when majorTickMark is present; otherwise the model's value stays.
  if (Child(axis, "majorTickMark")) major_tick_mark = TickMarkOf(Val(axis, "majorTickMark"));
}

void ReadValueAxis(xmlNode* axis, ChartTemplate& out) {
  ReadAxisLook(axis, out.look.value_axis, out.value_axis.title, out.value_axis.major_tick_mark);
  // ReadAxisLook already returned on a null axis; this return skips reading the scale and format.
  if (!axis) return;
  xmlNode* scaling = Child(axis, "scaling");
  std::optional<double> minimum = NumberVal<double>(scaling, "min");
  std::optional<double> maximum = NumberVal<double>(scaling, "max");
  // A pair of bounds is kept only when min is below max, while a single bound is kept alone; min
  // 10 with max 5 keeps neither.
  if (!minimum || !maximum || *minimum < *maximum) {
    out.value_axis.minimum = minimum;
    out.value_axis.maximum = maximum;
  }
  std::optional<double> unit = NumberVal<double>(axis, "majorUnit");
  // A zero or negative major unit is ignored.
  if (unit && *unit > 0) out.value_axis.major_unit = unit;
  if (xmlNode* format = Child(axis, "numFmt")) {
    xmlChar* code = xmlGetProp(format, reinterpret_cast<const xmlChar*>("formatCode"));
    xmlChar* source_linked = xmlGetProp(format, reinterpret_cast<const xmlChar*>("sourceLinked"));
    bool linked = source_linked && (xmlStrEqual(source_linked, reinterpret_cast<const xmlChar*>("1")) ||
                                    xmlStrEqual(source_linked, reinterpret_cast<const xmlChar*>("true")));
    // Only a format code that is not linked to the source is kept.
    if (code && !linked) out.value_axis.number_format = reinterpret_cast<const char*>(code);
    xmlFree(code);
    xmlFree(source_linked);
  }
}

void ReadCategoryAxis(xmlNode* axis, ChartTemplate& out) {
  ReadAxisLook(axis, out.look.category_axis, out.category_axis.title, out.category_axis.major_tick_mark);
  if (!axis) return;
  auto spacing = [&](std::string_view name) -> std::optional<int> {
    std::optional<int> value = NumberVal<int>(axis, name);
    // A spacing that is not a whole number in 1..31999 reads as unset.
    return value && *value >= 1 && *value <= 31999 ? value : std::nullopt;
  };
  // These assignments overwrite any earlier value, clearing it when the element is missing.
  out.category_axis.tick_label_spacing = spacing("tickLblSkip");
  out.category_axis.tick_mark_spacing = spacing("tickMarkSkip");
}

}  // namespace

Status ChartTemplateFromChartPart(std::string_view text, ChartTemplate& out) {
  xml::Document document;
  xml::ParseResult parsed = document.LoadUtf8(text);
  if (!parsed) return Refuse("its chart part is not well-formed XML: " + parsed.Describe());
  xmlNode* root = document.DocumentElement().raw();
  if (!IsChartElement(root, "chartSpace")) return Refuse("its chart part does not hold a chart (c:chartSpace)");
  // chart or plotArea may be missing; Child on null gives null, so that case ends in the refusal
  // below.
  xmlNode* chart = Child(root, "chart");
  xmlNode* plot_area = Child(chart, "plotArea");
  xmlNode* plot = nullptr;
  // The loop stops at the first child that is one of the five supported plot elements, so a plot
  // area with several plots gives only its first.
  for (xmlNode* child = plot_area ? plot_area->children : nullptr; child && !plot; child = child->next) {
    for (std::string_view name : kPlotElements) {
      if (IsChartElement(child, name)) plot = child;
    }
  }
  if (!plot) return Refuse("its chart is not a bar, column, line or pie chart");

  ChartTemplate made;
  made.plot = ReadPlotStyle(plot);
  ChartLook& look = made.look;
  look.from_template = true;
  Take(look.space, root, {"roundedCorners", "style", "clrMapOvr", "spPr", "txPr"});
  Take(look.chart, chart, {"view3D", "floor", "sideWall", "backWall", "dispBlanksAs"});
  Take(look.plot_area, plot_area, {"layout", "spPr"});
  Take(look.plot, plot,
       {"varyColors", "gapWidth", "overlap", "gapDepth", "shape", "firstSliceAng", "dropLines", "hiLowLines",
        "upDownBars", "serLines"});
  Take(look.plot, plot, {"dLbls"}, {"dLbl"});
  ReadSeriesLooks(plot, look.series);

  xmlNode* title = Child(chart, "title");
  // The title counts as shown exactly when the element is present; its text is not read.
  made.title_shown = title != nullptr;
  Take(look.title, title, {"layout", "overlay", "spPr", "txPr"});
  xmlNode* legend = Child(chart, "legend");
  made.legend.shown = legend != nullptr;
  // Without a legend element, shown is false and the position reads as right.
  made.legend.position = LegendPositionOf(Val(legend, "legendPos"));
  Take(look.legend, legend, {"layout", "overlay", "spPr", "txPr"});
  xmlNode* category_axis = Child(plot_area, "catAx");
  // A date axis is read as the category axis when there is no catAx.
  ReadCategoryAxis(category_axis ? category_axis : Child(plot_area, "dateAx"), made);
  ReadValueAxis(Child(plot_area, "valAx"), made);
  // out is assigned only here, so a refused part leaves it unchanged.
  out = std::move(made);
  return {};
}

// The template in an opened package.
static Status ReadOpenedTemplate(package::PackageReader& reader, ChartTemplate& out) {
  // The chart part is looked up by package relationship, first of chart type and then of
  // office-document type, and last by content type among all parts.
  std::string part = reader.PackagePartOfType(std::string(package::kOfficeDocumentRelationships) + "chart");
  if (part.empty()) {
    part = reader.PackagePartOfType(std::string(package::kOfficeDocumentRelationships) + "officeDocument");
  }
  if (part.empty()) {
    for (const std::string& name : reader.PartNames()) {
      if (reader.ContentType(name) == kChartContentType) {
        part = name;
        break;
      }
    }
  }
  if (part.empty()) return Refuse("it has no chart part");
  std::string xml;
  Status read = reader.ReadPart(part, xml);
  // A failed read is returned as a refusal with the reader's message.
  if (!read) return Refuse(read.message());
  return ChartTemplateFromChartPart(xml, out);
}

Status ReadChartTemplate(std::string bytes, ChartTemplate& out) {
  package::PackageReader reader;
  Status opened = reader.Open(std::move(bytes), kTemplateLimits);
  if (!opened) return Refuse(opened.message());
  return ReadOpenedTemplate(reader, out);
}

Status ReadChartTemplateFile(const std::filesystem::path& file, ChartTemplate& out) {
  // The package is read whole into memory: refuse a file no template is.
  std::error_code error;
  // The non-throwing form of file_size is used; if the size cannot be read, the check is skipped
  // and the package is opened under the same limits.
  std::uintmax_t size = std::filesystem::file_size(file, error);
  // The whole file may be at most max_item_size, 16 MiB.
  if (!error && size > kTemplateLimits.max_item_size) {
    return Refuse("\"" + file.string() + "\" is too large for a chart template");
  }
  package::PackageReader reader;
  Status opened = reader.OpenFile(file.u16string(), kTemplateLimits);
  if (!opened) return Refuse(opened.message());
  Status status = ReadOpenedTemplate(reader, out);
  // The file name is appended to the reason, and the status code from ReadOpenedTemplate is kept.
  if (!status) return Status::Failure(status.code(), status.message() + " (\"" + file.string() + "\")");
  return {};
}

}  // namespace tabulyx::office::drawingml
