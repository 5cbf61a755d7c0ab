// The Word export's settings as the renderer reads them (CWordProperties):
// one typed member per property of the Properties XML.
#pragma once
#include <string>
#include <string_view>

#include "excel/excel_settings.h"

namespace tabulyx::word {

struct WordProperties {
  std::u16string chart_category_elements;
  std::u16string chart_cell_item;
  std::u16string chart_special_elements;
  std::u16string chart_type;
  std::u16string chart_template;
  std::u16string chart_template_location;
  std::u16string destination;
  std::u16string display_option;
  std::u16string template_file_name;

  bool chart_col_prop_results = false;
  bool chart_rows_as_series = false;
  bool create_table_of_contents = false;
  bool display_annotations = false;
  bool display_borders = false;
  bool display_last_category_base = false;
  bool display_series_base = false;
  bool format_percentage_axes = false;
  bool hide_application = false;
  bool interactive = false;
  bool launch_application = false;
  bool overwrite_output = false;
  bool printing_page_break = false;
  bool repeat_top_axis = false;
  bool use_element_labels = false;
  bool use_variable_labels = false;
  bool use_styles = false;
};

// Reads each property from "/properties/property[name = 'X']/value": a text
// as it stands, a flag true unless its text is "0". A property that is
// missing, or a document that does not parse, reads as empty or false.
WordProperties ReadWordProperties(std::u16string_view properties_xml);

// The chart settings of the export as the chart rules take them.
excel::ExcelSettings ChartSettingsOf(const WordProperties& properties);

}  // namespace tabulyx::word
