// A chart that lives in a Word document or a slide with its data in an
// embedded workbook, as current Office embeds an Excel chart: the chart
// part (c:chartSpace) names the workbook as its external data, the
// workbook's first sheet holds the cells its series refer to, and the
// host part points to the chart part from a graphic frame.
//
//   auto chart = std::make_unique<EmbeddedChart>();     // "Sheet1", no series
//   chart->datasheet().SetText(1, 2, "Total");  ...
//   chart->chart.SetSourceDataByRows(...);
//   AddEmbeddedChartParts(package, *chart, "/word/charts/chart1.xml",
//                         "/word/embeddings/Microsoft_Excel_Worksheet1.xlsx");
//   ... host part: relationship "chart" to the chart part, ChartGraphicXml.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/office/drawingml/chart.h"
#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::drawingml {

// The size Office gives a new embedded chart: 6 by 3.5 inches.
inline constexpr std::int64_t kNewChartWidthEmu = 5486400;
inline constexpr std::int64_t kNewChartHeightEmu = 3200400;

inline constexpr std::string_view kEmbeddedPackageRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/package";
inline constexpr std::string_view kEmbeddedWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
inline constexpr std::string_view kChartGraphicUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";

class EmbeddedChart {
 public:
  // A workbook with the one worksheet "Sheet1" and a chart without data.
  EmbeddedChart();
  EmbeddedChart(const EmbeddedChart&) = delete;
  EmbeddedChart& operator=(const EmbeddedChart&) = delete;

  spreadsheet::Workbook workbook;
  Chart chart;
  // The datasheet: the workbook's first worksheet.
  spreadsheet::Worksheet& datasheet() { return workbook.worksheet(0); }
};

// Adds the chart part `chart_part` with its data linked to the workbook,
// the workbook (.xlsx) as `workbook_part`, and the relationship between
// them. The caller relates its own part to `chart_part` ("chart") and
// finishes the package.
Status AddEmbeddedChartParts(package::PackageWriter& package, const EmbeddedChart& chart, std::string_view chart_part,
                             std::string_view workbook_part);

// <a:graphic> showing the chart of the host part's relationship
// `relationship_id` (an XML name). The a:, c: and r: prefixes must be
// declared where it goes.
std::string ChartGraphicXml(std::string_view relationship_id);

}  // namespace tabulyx::office::drawingml
