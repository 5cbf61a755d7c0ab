// The settings the Excel renderer reads once per export.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::excel {

struct ExcelSettings {
  // Chart settings as texts; each table may override them (chart rules).
  std::u16string chart_category_elements;
  std::u16string chart_cell_item;
  std::u16string chart_special_elements;
  std::u16string chart_type;
  std::u16string chart_template;
  std::u16string chart_template_location;
  std::u16string destination;
  std::u16string printing_option;  // "Repeat Axes", "Fit to page" or "None"

  bool auto_fit_column_widths = false;
  bool chart_col_prop_results = false;
  bool chart_rows_as_series = true;
  bool display_annotations = true;
  bool display_borders = true;
  bool display_charts = true;
  bool display_last_category_base = false;
  bool display_series_base = false;
  bool format_percentage_axes = false;
  bool hide_application = true;
  bool hide_base_elements = false;
  bool launch_application = false;
  bool merge_col_prop_results = false;
  bool split_cells = false;
  bool use_excel_styles = false;
  bool use_element_labels = true;
  bool use_formatted_annotations = true;
  bool use_variable_labels = true;
  bool wrap_label_text = true;
};

// Reads every setting from the Properties XML; a missing one or a document
// that does not parse raises the render error of "CRenderTable.Initialize".
ExcelSettings ReadExcelSettings(std::u16string_view properties_xml);

}  // namespace tabulyx::excel
