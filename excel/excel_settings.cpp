// The Excel renderer's settings, read from the Properties XML.
#include "excel/excel_settings.h"

#include "tables_xml/property_values.h"

namespace tabulyx::excel {

ExcelSettings ReadExcelSettings(std::u16string_view properties_xml) {
  // The context name is the one a missing property or an unreadable document raises its error
  // under.
  const tables_xml::PropertyValues p(properties_xml, u"CRenderTable.Initialize");
  // Every field of ExcelSettings is assigned below, so the struct's defaults never survive a
  // successful read.
  ExcelSettings s;
  // The chart texts may still be overridden by a table's own properties when its charts are made.
  s.chart_category_elements = p.Text("ChartCategoryElements");
  s.chart_cell_item = p.Text("ChartCellItem");
  s.chart_special_elements = p.Text("ChartSpecialElements");
  s.chart_type = p.Text("ChartType");
  s.chart_template = p.Text("ChartTemplate");
  s.chart_template_location = p.Text("ChartTemplateLocation");
  s.destination = p.Text("Destination");
  s.printing_option = p.Text("PrintingOption");
  // Flags are read as booleans; the remaining settings are kept as texts.
  s.auto_fit_column_widths = p.Flag("AutoFitColumnWidths");
  s.chart_col_prop_results = p.Flag("ChartColPropResults");
  s.chart_rows_as_series = p.Flag("ChartRowsAsSeries");
  s.display_annotations = p.Flag("DisplayAnnotations");
  s.display_borders = p.Flag("DisplayBorders");
  s.display_charts = p.Flag("DisplayCharts");
  s.display_last_category_base = p.Flag("DisplayLastCategoryBase");
  s.display_series_base = p.Flag("DisplaySeriesBase");
  s.format_percentage_axes = p.Flag("FormatPercentageAxes");
  s.hide_application = p.Flag("HideApplication");
  s.hide_base_elements = p.Flag("HideBaseElements");
  s.launch_application = p.Flag("LaunchApplication");
  s.merge_col_prop_results = p.Flag("MergeColPropResults");
  s.split_cells = p.Flag("SplitCells");
  s.use_excel_styles = p.Flag("UseExcelStyles");
  s.use_element_labels = p.Flag("UseElementLabels");
  s.use_formatted_annotations = p.Flag("UseFormattedAnnotations");
  s.use_variable_labels = p.Flag("UseVariableLabels");
  s.wrap_label_text = p.Flag("WrapLabelText");
  return s;
}

}  // namespace tabulyx::excel
