// Where the charts of a table go: chart objects placed on the chart
// worksheet, or chart objects embedded one by one in a document or slide,
// each with a data sheet of its own.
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

// An embedded chart object as its host made it: the chart, and the data
// sheet (the first worksheet of its own workbook) its series refer to.
struct EmbeddedChartTarget {
  office::drawingml::Chart* chart = nullptr;
  office::spreadsheet::Worksheet* datasheet = nullptr;
};

// Inserts the next chart object of a table where the host wants it (a
// paragraph, a slide of its own, ...) and says where its chart and data
// sheet are. A failure means no chart object can be made: the table's
// charts stop there.
using NewEmbeddedChart = std::function<office::Status(EmbeddedChartTarget* target)>;

}  // namespace tabulyx::excel
