/*
 * Builds the inputs and checks the DrawingML tests share: a map-backed cell grid read through a
 * CellReader closure, a fixed sample table with its number formats, charts made from that table,
 * and packages assembled with PackageWriter around given chart parts. WorkbookWithCharts links a
 * workbook, one worksheet, one drawing and one chart part per input through relationships, and
 * each id AddRelationship returns is written into the part that refers to it. ValidatePackage
 * writes the bytes to a temporary file, runs the shared validate.sh through a shell pipe and
 * collects its output and exit code, or reports the run as skipped.
 */
#include "tests/platform/office/drawingml/chart_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "platform/office/drawingml/chart_anchor.h"
#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/chart_xml.h"
#include "platform/office/package/package_writer.h"
#include "platform/xml/xml_writer.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::drawingml::testing {
namespace {

// kContentTypes is only a prefix: each part's media type is this prefix plus its own suffix, such
// as "sheet.main+xml".
constexpr const char* kSpreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kContentTypes = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// A relationship type is the officeDocument relationships base with the final name appended, for
// example "worksheet".
std::string Relationship(const char* type) {
  return std::string(package::kOfficeDocumentRelationships) + type;
}

}  // namespace

CellReader Grid::Reader() const {
  // The lambda captures `this`, so the reader may only be called while the Grid lives; a cell with
  // no entry comes back as a default CellValue, which the tests treat as empty.
  return [this](int row, int column) -> CellValue {
    auto found = cells.find({row, column});
    return found == cells.end() ? CellValue() : found->second;
  };
}

Grid SampleGrid() {
  Grid grid;
  // Keys are (row, column); (3, 3) is left out, so C3 reads as empty and gives Coffee's gap.
  grid.cells = {{{1, 2}, "North"}, {{1, 3}, "South"}, {{1, 4}, "East"},
                {{2, 1}, "Tea"},   {{2, 2}, 10.0},    {{2, 3}, 20.5},   {{2, 4}, 30.0},
                {{3, 1}, "Coffee"}, {{3, 2}, 5.0},   {{3, 4}, 7.0}};
  return grid;
}

// Rows 1 to 3 and columns 1 to 4 of sheet "T1_Ch", that is A1:D3.
SourceRange SampleRange() { return {"T1_Ch", {1, 1, 3, 4}}; }

CellFormatReader SampleFormats() {
  return [](int row, int column) -> std::string {
    // Row 2 holds Tea's values and row 3 Coffee's; column 4 is D3, Coffee's last value, while the
    // label row 1 gets no format.
    if (row == 2) return "0%";
    if (row == 3) return column == 4 ? "0.00" : "0.0";
    return "";
  };
}

Chart SampleChart(int excel_type) {
  Chart chart;
  // EXPECT rather than ASSERT because the function returns a value; a failure is recorded and the
  // chart is still returned.
  EXPECT_TRUE(chart.SetType(excel_type).ok()) << excel_type;
  Grid grid = SampleGrid();
  EXPECT_TRUE(chart.SetSourceDataByRows(SampleRange(), grid.Reader()).ok());
  return chart;
}

std::string WorkbookWithCharts(const std::vector<std::string>& chart_parts) {
  xml::StringSink out;
  package::PackageWriter package(out);
  auto add = [&](const std::string& name, const std::string& type, const std::string& bytes) {
    EXPECT_TRUE(package.AddPart(name, type, bytes).ok()) << name;
  };
  const std::string ns = std::string("xmlns=\"") + kSpreadsheetNamespace + "\" xmlns:r=\"" +
                         std::string(kRelationshipsNamespace) + "\"";
  package.AddRelationship("/", Relationship("officeDocument"), "xl/workbook.xml");
  // The id returned here is written into the sheet element's r:id just below, so the workbook
  // finds its worksheet.
  std::string sheet_id = package.AddRelationship("/xl/workbook.xml", Relationship("worksheet"), "worksheets/sheet1.xml");
  add("/xl/workbook.xml", std::string(kContentTypes) + "sheet.main+xml",
      "<workbook " + ns + "><sheets><sheet name=\"T1_Ch\" sheetId=\"1\" r:id=\"" + sheet_id +
          "\"/></sheets></workbook>");
  std::string drawing_id =
      package.AddRelationship("/xl/worksheets/sheet1.xml", Relationship("drawing"), "../drawings/drawing1.xml");
  add("/xl/worksheets/sheet1.xml", std::string(kContentTypes) + "worksheet+xml",
      "<worksheet " + ns + "><sheetData/><drawing r:id=\"" + drawing_id + "\"/></worksheet>");
  std::vector<ChartFrame> frames;
  for (size_t i = 0; i < chart_parts.size(); ++i) {
    std::string name = "chart" + std::to_string(i + 1) + ".xml";
    ChartFrame& frame = frames.emplace_back();
    frame.id = static_cast<int>(i) + 2;
    frame.name = "Chart " + std::to_string(i + 1);
    frame.chart_relationship_id =
        package.AddRelationship("/xl/drawings/drawing1.xml", std::string(kChartRelationshipType), "../charts/" + name);
    frame.left = 20;
    // Frames are stacked 250 points apart and are 230 high, leaving 20 points between them: the
    // second starts at 270.
    frame.top = 20 + 250.0 * i;
    frame.width = 400;
    frame.height = 230;
    add("/xl/charts/" + name, std::string(kChartContentType), chart_parts[i]);
  }
  // The drawing part is added after the loop because it needs the relationship id of every chart
  // frame.
  add("/xl/drawings/drawing1.xml", std::string(kDrawingContentType), DrawingPartXml(frames));
  EXPECT_TRUE(package.Finish().ok());
  return out.Utf8();
}

std::string TemplatePackage(const std::string& chart_part) {
  xml::StringSink out;
  package::PackageWriter package(out);
  package.AddRelationship("/", std::string(kChartRelationshipType), "chart/chart.xml");
  EXPECT_TRUE(package.AddPart("/chart/chart.xml", kChartContentType, chart_part).ok());
  EXPECT_TRUE(package.Finish().ok());
  return out.Utf8();
}

Validation ValidatePackage(const std::string& bytes) {
  Validation result;
  if (tabulyx::testing::ReadersLeftOut() ||
      std::system("command -v xmllint >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1") != 0) {
    result.skipped = true;
    return result;
  }
  tabulyx::testing::TempDir dir;
  std::string file = dir.File("charts.xlsx");
  tabulyx::testing::WriteTextFile(file, bytes);
  // TABULYX_SOURCE_DIR joins the neighbouring string literals at compile time; the file path is
  // single-quoted for the shell and stderr is merged into the captured output.
  std::string command = "bash '" TABULYX_SOURCE_DIR "/../shared/ooxml/validate.sh' '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    result.exit_code = -1;
    return result;
  }
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), got);
  int status = pclose(pipe);
  // A script that does not end through exit, such as one killed by a signal, reports -1, as a
  // failed popen does.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tabulyx::office::drawingml::testing
