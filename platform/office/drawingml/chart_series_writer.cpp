/*
 * Writes one c:ser element for WritePlot: index and order, name, template formatting, data labels,
 * categories and values, the last three with formula references and cached points. WriteStringData
 * and WriteLabelPoints write text caches, WriteValues writes numbers, and WritePoint writes a
 * single c:pt. The plot kind decides which optional children appear. Formatting comes from the
 * template's SeriesLook at the same index when one exists, so series past the template's count
 * take the defaults. The series' own point labels replace the template's label formatting.
 */
#include "platform/office/drawingml/chart_series_writer.h"

#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

// Excel's distance of an exploded slice, in percent of the radius.
constexpr int kExplosion = 25;

void WriteFormula(xml::XmlWriter& w, const std::string& reference) {
  w.StartElement("c:f");
  w.Characters(reference);
  w.EndElement("c:f");
}

// idx is the point's 0-based position; formatCode is written only when the caller passes a
// non-empty code, which WriteValues does for points whose format differs from the series'.
void WritePoint(xml::XmlWriter& w, size_t index, std::string_view value, std::string_view format_code = {}) {
  w.StartElement("c:pt");
  w.Attribute("idx", std::string_view(std::to_string(index)));
  if (!format_code.empty()) w.Attribute("formatCode", format_code);
  w.StartElement("c:v");
  w.Characters(value);
  w.EndElement("c:v");
  w.EndElement("c:pt");
}

// Labels of one level: the count, then the labels that are there.
void WriteLabelPoints(xml::XmlWriter& w, const std::vector<std::string>& labels) {
  // Empty labels are skipped rather than written as empty points, so they leave holes in idx while
  // the caller's ptCount still counts them; {"Q1","","Q3"} gives ptCount 3 and points 0 and 2.
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i].empty()) WritePoint(w, i, labels[i]);
  }
}

void WriteStringData(xml::XmlWriter& w, std::string_view element, const std::vector<std::string>& labels) {
  w.StartElement(element);
  WriteValue(w, "c:ptCount", static_cast<long long>(labels.size()));
  WriteLabelPoints(w, labels);
  w.EndElement(element);
}

void WriteName(xml::XmlWriter& w, const SeriesName& name) {
  // When both are empty, no c:tx is written at all.
  if (name.reference.empty() && name.text.empty()) return;
  w.StartElement("c:tx");
  // A literal name goes straight into c:v; a referenced one keeps its text as a one-point string
  // cache.
  if (name.reference.empty()) {
    w.StartElement("c:v");
    w.Characters(name.text);
    w.EndElement("c:v");
  } else {
    w.StartElement("c:strRef");
    WriteFormula(w, name.reference);
    // The one-element list gives the cache a ptCount of 1, and no point when the text is empty.
    WriteStringData(w, "c:strCache", {name.text});
    w.EndElement("c:strRef");
  }
  w.EndElement("c:tx");
}

void WriteCategories(xml::XmlWriter& w, const CategoryData& categories) {
  // Without label rows, no c:cat is written, even when a reference is set.
  if (categories.levels.empty()) return;
  w.StartElement("c:cat");
  bool referenced = !categories.reference.empty();
  if (categories.levels.size() == 1) {
    if (referenced) {
      w.StartElement("c:strRef");
      WriteFormula(w, categories.reference);
      WriteStringData(w, "c:strCache", categories.levels.front());
      w.EndElement("c:strRef");
    } else {
      // Without a reference, the single level is written as a literal list instead of a reference
      // with a cache.
      WriteStringData(w, "c:strLit", categories.levels.front());
    }
  } else {
    // Several label rows: one level each, the one next to the data first.
    w.StartElement("c:multiLvlStrRef");
    WriteFormula(w, categories.reference);
    w.StartElement("c:multiLvlStrCache");
    // ptCount is taken from the first level, the row next to the data.
    WriteValue(w, "c:ptCount", static_cast<long long>(categories.count()));
    for (const auto& level : categories.levels) {
      w.StartElement("c:lvl");
      WriteLabelPoints(w, level);
      // A level with no labels closes as a self-closing c:lvl.
      w.EndElement("c:lvl", xml::XmlWriter::Empty::SelfClose);
    }
    w.EndElement("c:multiLvlStrCache");
    w.EndElement("c:multiLvlStrRef");
  }
  w.EndElement("c:cat");
}

void WriteValues(xml::XmlWriter& w, const ValueData& values) {
  // With a reference, the data is wrapped in numRef and numCache; without one, the same
  // formatCode, ptCount and points go straight into numLit.
  bool referenced = !values.reference.empty();
  w.StartElement("c:val");
  w.StartElement(referenced ? "c:numRef" : "c:numLit");
  if (referenced) {
    WriteFormula(w, values.reference);
    w.StartElement("c:numCache");
  }
  w.StartElement("c:formatCode");
  // An empty format code is written as General.
  w.Characters(values.format_code.empty() ? std::string_view("General") : std::string_view(values.format_code));
  w.EndElement("c:formatCode");
  WriteValue(w, "c:ptCount", static_cast<long long>(values.points.size()));
  for (size_t i = 0; i < values.points.size(); ++i) {
    // Gaps are skipped and leave holes in idx, while ptCount still counts them; points {1, gap, 3}
    // give ptCount 3 and points 0 and 2, and a format recorded for a gap is never written.
    if (!values.points[i]) continue;
    const auto own = values.point_formats.find(i);
    WritePoint(w, i, NumberText(*values.points[i]), own == values.point_formats.end() ? "" : own->second);
  }
  if (referenced) w.EndElement("c:numCache");
  w.EndElement(referenced ? "c:numRef" : "c:numLit");
  w.EndElement("c:val");
}

// Writes the six show flags in the schema's order; only showVal can vary.
void WriteShownParts(xml::XmlWriter& w, bool value) {
  WriteBool(w, "c:showLegendKey", false);
  WriteBool(w, "c:showVal", value);
  WriteBool(w, "c:showCatName", false);
  WriteBool(w, "c:showSerName", false);
  WriteBool(w, "c:showPercent", false);
  WriteBool(w, "c:showBubbleSize", false);
}

// The labels of single points, and no label on the others.
void WritePointLabels(xml::XmlWriter& w, const Series& series) {
  w.StartElement("c:dLbls");
  // point_labels is a std::map, so labels come out in index order; each one shows its value, or
  // its own rich text when it has one.
  for (const auto& [point, text] : series.point_labels) {
    w.StartElement("c:dLbl");
    WriteValue(w, "c:idx", static_cast<long long>(point));
    if (text) {
      w.StartElement("c:tx");
      WriteRichText(w, *text, std::nullopt);
      w.EndElement("c:tx");
    }
    WriteShownParts(w, true);
    w.EndElement("c:dLbl");
  }
  // The flags after the dLbl list apply to every other point and show nothing on them.
  WriteShownParts(w, false);
  w.EndElement("c:dLbls");
}

void WriteDataLabels(xml::XmlWriter& w, const Chart& chart, const Series& series, const SeriesLook* look) {
  // The series' own point labels take precedence; the template's dLbls is used only when there are
  // none and the chart's labels were not removed.
  if (!series.point_labels.empty()) {
    WritePointLabels(w, series);
  } else if (look && !chart.data_labels_removed()) {
    WriteFragment(w, look->elements, "dLbls");
  }
}

void WriteLineMarker(xml::XmlWriter& w, const Chart& chart, const SeriesLook* look) {
  // With markers off, every line series gets symbol none whatever the template had; with markers
  // on, only a template's marker is written.
  if (!chart.plot().markers) {
    w.StartElement("c:marker");
    WriteValue(w, "c:symbol", "none");
    w.EndElement("c:marker");
  } else if (look) {
    WriteFragment(w, look->elements, "marker");
  }
}

}  // namespace

void WriteSeries(xml::XmlWriter& w, const Chart& chart, size_t index) {
  const Series& series = chart.series()[index];
  const auto& looks = chart.look().series;
  // Series beyond the template's list have no look; kNone gives them an empty map, so each
  // fragment lookup falls back to its default.
  const SeriesLook* look = index < looks.size() ? &looks[index] : nullptr;
  static const Fragments kNone;
  const Fragments& fragments = look ? look->elements : kNone;
  PlotKind kind = chart.plot().kind;

  w.StartElement("c:ser");
  // Both idx and order are the series' position in the chart's list.
  WriteValue(w, "c:idx", static_cast<long long>(index));
  WriteValue(w, "c:order", static_cast<long long>(index));
  WriteName(w, series.name);
  WriteFragment(w, fragments, "spPr");
  if (kind == PlotKind::Bar || kind == PlotKind::Bar3D) WriteFragmentOr(w, fragments, "invertIfNegative", "0");
  if (kind == PlotKind::Line) WriteLineMarker(w, chart, look);
  // Explosion is written only for pies marked exploded, at 25 percent of the radius unless the
  // template gave its own value.
  if (IsPie(kind) && chart.plot().exploded) WriteFragmentOr(w, fragments, "explosion", std::to_string(kExplosion));
  if (look) {
    // The template's dPt elements are written raw, in the template's order.
    for (const std::string& point : look->data_points) w.RawCharacters(std::string_view(point));
  }
  WriteDataLabels(w, chart, series, look);
  WriteCategories(w, series.categories);
  WriteValues(w, series.values);
  if (kind == PlotKind::Bar3D) WriteFragment(w, fragments, "shape");
  if (kind == PlotKind::Line) WriteFragmentOr(w, fragments, "smooth", "0");
  w.EndElement("c:ser");
}

}  // namespace tabulyx::office::drawingml
