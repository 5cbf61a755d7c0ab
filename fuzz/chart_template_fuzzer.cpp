// A chart template read as a package (a zip file) or as its chart part
// alone, and what is read applied to a chart and written as a chart part.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/chart_template_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabulyx::office::drawingml;
  const std::string_view bytes = tabulyx::fuzz::Bytes(data, size);
  ChartTemplate chart_template;
  const bool package = bytes.substr(0, 2) == "PK";
  tabulyx::office::Status status =
      package ? ReadChartTemplate(std::string(bytes), chart_template) : ChartTemplateFromChartPart(bytes, chart_template);
  if (!status) return 0;
  Chart chart;
  chart.ApplyTemplate(chart_template);
  ChartPartXml(chart);
  return 0;
}
