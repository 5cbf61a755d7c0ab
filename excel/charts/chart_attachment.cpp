// A chart object on the worksheet.
#include "excel/charts/chart_attachment.h"

namespace tabulyx::excel {

office::Status AttachChart(office::spreadsheet::Worksheet& sheet, const office::spreadsheet::ChartPlacement& placement,
                           office::drawingml::Chart&& chart) {
  // The worksheet keeps the chart object's place; the chart itself is not
  // yet held by the worksheet model, so it goes no further than here.
  (void)chart;
  return sheet.AddChart(placement);
}

}  // namespace tabulyx::excel
