// A chart object on the worksheet.
#include "excel/charts/chart_attachment.h"

namespace tabulyx::excel {

office::Status AttachChart(office::spreadsheet::Worksheet& sheet, const office::spreadsheet::ChartPlacement& placement,
                           office::drawingml::Chart&& chart) {
  return sheet.AddChart(placement, std::move(chart));
}

}  // namespace tabulyx::excel
