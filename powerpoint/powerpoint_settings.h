// The settings the PowerPoint renderer reads once per export.
#pragma once
#include <string>
#include <string_view>

#include "excel/excel_settings.h"

namespace tabulyx::powerpoint {

// Which slides a table gets, in which order.
enum class DisplayOption { kTableOnly, kTableAndChart, kChartAndTable, kChartOnly };

struct PowerPointSettings {
  // The settings the table layout and the charts share with the Excel
  // renderer. What a slide's worksheet has no setting for is fixed:
  // direct formatting, no annotations, no split cells, column-proportion
  // results merged into the first cell item, base elements shown.
  excel::ExcelSettings layout;

  DisplayOption display_option = DisplayOption::kChartOnly;
  std::u16string template_file_name;
  bool display_title_slide = true;
  bool display_headers = false;
  bool display_footers = false;
};

// "Table Only", "Table and Chart", "Chart and Table" without regard to
// case; any other text means the charts alone.
DisplayOption DisplayOptionOf(std::u16string_view text);

// Reads every setting from the Properties XML; a missing one or a document
// that does not parse raises the render error of "CTableRender.Initialize".
PowerPointSettings ReadPowerPointSettings(std::u16string_view properties_xml);

}  // namespace tabulyx::powerpoint
