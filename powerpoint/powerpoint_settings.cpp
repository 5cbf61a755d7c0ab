// The PowerPoint renderer's settings, read from the Properties XML.
#include "powerpoint/powerpoint_settings.h"

#include "platform/com/bstr.h"
#include "tables_xml/property_values.h"

namespace tabulyx::powerpoint {

// The tests run in order and compare whole texts. So "table and chart" gives kTableAndChart, while
// "Chart Only", "Table" or an empty value fall through all three tests to kChartOnly without any
// error.
DisplayOption DisplayOptionOf(std::u16string_view text) {
  if (com::EqualsIgnoreCase(text, u"Table Only")) return DisplayOption::kTableOnly;
  if (com::EqualsIgnoreCase(text, u"Table and Chart")) return DisplayOption::kTableAndChart;
  if (com::EqualsIgnoreCase(text, u"Chart and Table")) return DisplayOption::kChartAndTable;
  return DisplayOption::kChartOnly;
}

PowerPointSettings ReadPowerPointSettings(std::u16string_view properties_xml) {
  // Every value below is read through this one reader, so a failure to read any of them is
  // reported under the routine name given here.
  const tables_xml::PropertyValues p(properties_xml, u"CTableRender.Initialize");
  PowerPointSettings s;
  // An alias, so each write below lands in the layout of the settings that are returned.
  excel::ExcelSettings& l = s.layout;
  l.chart_category_elements = p.Text("ChartCategoryElements");
  l.chart_cell_item = p.Text("ChartCellItem");
  l.chart_special_elements = p.Text("ChartSpecialElements");
  l.chart_type = p.Text("ChartType");
  l.chart_template = p.Text("ChartTemplate");
  l.chart_template_location = p.Text("ChartTemplateLocation");
  l.destination = p.Text("Destination");
  l.auto_fit_column_widths = p.Flag("AutoFitColumnWidths");
  l.chart_col_prop_results = p.Flag("ChartColPropResults");
  l.chart_rows_as_series = p.Flag("ChartRowsAsSeries");
  l.display_borders = p.Flag("DisplayBorders");
  l.display_last_category_base = p.Flag("DisplayLastCategoryBase");
  l.display_series_base = p.Flag("DisplaySeriesBase");
  l.format_percentage_axes = p.Flag("FormatPercentageAxes");
  l.hide_application = p.Flag("HideApplication");
  l.launch_application = p.Flag("LaunchApplication");
  l.use_element_labels = p.Flag("UseElementLabels");
  l.use_variable_labels = p.Flag("UseVariableLabels");
  l.wrap_label_text = p.Flag("WrapLabelText");
  // A slide's worksheet shows the table alone, formatted directly, with
  // the column-proportion letters beside the first cell item's values.
  l.printing_option.clear();
  // These are assigned after the reads and hold whatever the Properties XML contains. Of this
  // block, only merge_col_prop_results is forced on.
  l.display_annotations = false;
  l.display_charts = false;
  l.hide_base_elements = false;
  l.merge_col_prop_results = true;
  l.split_cells = false;
  l.use_excel_styles = false;
  l.use_formatted_annotations = false;

  // The text is mapped rather than checked, so an unrecognised DisplayOption value quietly means
  // charts only.
  s.display_option = DisplayOptionOf(p.Text("DisplayOption"));
  s.template_file_name = p.Text("TemplateFileName");
  // These are assigned from the XML, so the member defaults of PowerPointSettings, such as
  // display_title_slide = true, matter only for settings built some other way.
  s.display_title_slide = p.Flag("DisplayTitleSlide");
  s.display_headers = p.Flag("DisplayHeaders");
  s.display_footers = p.Flag("DisplayFooters");
  return s;
}

}  // namespace tabulyx::powerpoint
