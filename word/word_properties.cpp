// Reading the Word export's settings.
#include "word/word_properties.h"

#include <unordered_map>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::word {
namespace {

using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

// Every property's value text by name, the first of each name, in one pass
// over the document.
std::unordered_map<std::u16string, std::u16string> PropertyTexts(std::u16string_view xml_text) {
  std::unordered_map<std::u16string, std::u16string> texts;
  xml::Document doc;
  // A text that does not load, or a root other than properties, gives an empty map, so every
  // property reads as empty or false.
  if (!doc.Load(xml_text)) return texts;
  const xml::Node root = doc.DocumentElement();
  if (!root.IsElementNamed("properties")) return texts;
  // Only direct property children of the root are read.
  for (xml::Node property = FirstChildElement(root, "property"); property;
       property = NextSiblingElement(property, "property")) {
    const xml::Node name = FirstChildElement(property, "name");
    const xml::Node value = FirstChildElement(property, "value");
    // A property without a name or a value element is skipped. try_emplace keeps the first value
    // of a duplicated name, so a later duplicate cannot override it.
    if (name && value) texts.try_emplace(name.Text(), value.Text());
  }
  return texts;
}

}  // namespace

WordProperties ReadWordProperties(std::u16string_view properties_xml) {
  const auto texts = PropertyTexts(properties_xml);
  // A name that is absent from the map reads as an empty string.
  const auto text = [&texts](std::u16string_view name) {
    const auto found = texts.find(std::u16string(name));
    return found == texts.end() ? std::u16string() : found->second;
  };
  const auto flag = [&texts](std::u16string_view name) {
    const auto found = texts.find(std::u16string(name));
    // The comparison is exact: an empty value or " 0" reads true, and only a missing property or
    // the text "0" reads false.
    return found != texts.end() && found->second != u"0";
  };
  // Each member is set by its own lookup, so a property missing from the document keeps the
  // struct's default of empty or false.
  WordProperties p;
  p.chart_category_elements = text(u"ChartCategoryElements");
  p.chart_cell_item = text(u"ChartCellItem");
  p.chart_special_elements = text(u"ChartSpecialElements");
  p.chart_type = text(u"ChartType");
  p.chart_template = text(u"ChartTemplate");
  p.chart_template_location = text(u"ChartTemplateLocation");
  p.destination = text(u"Destination");
  // Values are copied as they stand, with no trimming or case change, so consumers must match the
  // exact text.
  p.display_option = text(u"DisplayOption");
  p.template_file_name = text(u"TemplateFileName");
  p.chart_col_prop_results = flag(u"ChartColPropResults");
  p.chart_rows_as_series = flag(u"ChartRowsAsSeries");
  p.create_table_of_contents = flag(u"CreateTableOfContents");
  p.display_annotations = flag(u"DisplayAnnotations");
  p.display_borders = flag(u"DisplayBorders");
  p.display_last_category_base = flag(u"DisplayLastCategoryBase");
  p.display_series_base = flag(u"DisplaySeriesBase");
  p.format_percentage_axes = flag(u"FormatPercentageAxes");
  p.hide_application = flag(u"HideApplication");
  p.interactive = flag(u"Interactive");
  p.launch_application = flag(u"LaunchApplication");
  p.overwrite_output = flag(u"OverwriteOutput");
  p.printing_page_break = flag(u"PrintingPageBreak");
  p.repeat_top_axis = flag(u"RepeatTopAxis");
  p.use_element_labels = flag(u"UseElementLabels");
  p.use_variable_labels = flag(u"UseVariableLabels");
  p.use_styles = flag(u"UseStyles");
  return p;
}

// Only the chart settings, plus hide_application, are copied; destination, display_option,
// template_file_name and the other layout flags stay out, and the remaining ExcelSettings members
// keep their defaults.
excel::ExcelSettings ChartSettingsOf(const WordProperties& properties) {
  excel::ExcelSettings s;
  s.chart_category_elements = properties.chart_category_elements;
  s.chart_cell_item = properties.chart_cell_item;
  s.chart_special_elements = properties.chart_special_elements;
  s.chart_type = properties.chart_type;
  s.chart_template = properties.chart_template;
  s.chart_template_location = properties.chart_template_location;
  s.chart_col_prop_results = properties.chart_col_prop_results;
  s.chart_rows_as_series = properties.chart_rows_as_series;
  s.display_last_category_base = properties.display_last_category_base;
  s.display_series_base = properties.display_series_base;
  s.format_percentage_axes = properties.format_percentage_axes;
  s.use_element_labels = properties.use_element_labels;
  s.use_variable_labels = properties.use_variable_labels;
  // hide_application is passed on as well, so the chart rules see the same hidden-application
  // setting as the Word run.
  s.hide_application = properties.hide_application;
  return s;
}

}  // namespace tabulyx::word
