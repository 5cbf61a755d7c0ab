// How a finished chart reaches its worksheet.
#pragma once
#include <functional>

#include "platform/office/drawingml/chart.h"
#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::excel {

// Puts `chart` on `sheet` at `placement` (ChartObjects.Add with the chart
// made there).
using ChartSink = std::function<office::Status(office::spreadsheet::Worksheet& sheet,
                                               const office::spreadsheet::ChartPlacement& placement,
                                               office::drawingml::Chart&& chart)>;

// The worksheet's own chart objects.
office::Status AttachChart(office::spreadsheet::Worksheet& sheet, const office::spreadsheet::ChartPlacement& placement,
                           office::drawingml::Chart&& chart);

}  // namespace tabulyx::excel
