// The DrawingML chart part (c:chartSpace) of a chart: what a worksheet
// drawing, a Word document or a slide points to with a "chart"
// relationship. Elements follow the schema's order; the same chart always
// gives the same bytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/office/drawingml/chart.h"

namespace tabulyx::office::drawingml {

inline constexpr std::string_view kChartContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
inline constexpr std::string_view kChartRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";

struct ChartPartOptions {
  // A chart in Word or PowerPoint keeps its data in an embedded workbook:
  // the id of the chart part's "package" relationship to it. Empty for a
  // chart in a workbook, whose references point into the workbook itself.
  std::string external_data_id;
};

// The whole part, XML declaration included.
std::string ChartPartXml(const Chart& chart, const ChartPartOptions& options = {});

}  // namespace tabulyx::office::drawingml
