/*
 * Writes a chart together with its data. The workbook is saved to .xlsx bytes and added as a part
 * first. Next a package relationship from the chart part to that workbook is created, and its id
 * goes into the chart XML as the external data reference. The chart part is added last, because
 * ChartPartXml needs that id.
 */
#include "platform/office/drawingml/embedded_chart.h"

#include <string>

#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/package/part_name.h"
#include "platform/office/spreadsheet/xlsx_writer.h"

namespace tabulyx::office::drawingml {

EmbeddedChart::EmbeddedChart() { (void)workbook.AddWorksheet("Sheet1"); }

Status AddEmbeddedChartParts(package::PackageWriter& package, const EmbeddedChart& chart, std::string_view chart_part,
                             std::string_view workbook_part) {
  std::string bytes;
  // The workbook is compressed at the package's own level.
  if (Status written = spreadsheet::XlsxBytes(chart.workbook, bytes, {.compression_level = package.compression_level()});
      !written.ok()) {
    return Status::Failure(written.code(), "Cannot write the data of the chart \"" + std::string(chart_part) +
                                               "\": " + written.message());
  }
  TABULYX_RETURN_IF_FAILED(package.AddPart(workbook_part, kEmbeddedWorkbookContentType, bytes));
  ChartPartOptions options;
  options.external_data_id =
      package.AddRelationship(chart_part, kEmbeddedPackageRelationshipType,
                              package::RelativeTarget(chart_part, workbook_part));
  // The chart XML is generated with the relationship id, so its external data link matches the
  // relationship just added.
  return package.AddPart(chart_part, kChartContentType, ChartPartXml(chart.chart, options));
}

std::string ChartGraphicXml(std::string_view relationship_id) {
  // The id is inserted without escaping, hence the XML-name precondition.
  return "<a:graphic><a:graphicData uri=\"" + std::string(kChartGraphicUri) + "\"><c:chart r:id=\"" +
         std::string(relationship_id) + "\"/></a:graphicData></a:graphic>";
}

}  // namespace tabulyx::office::drawingml
