// Shared pieces of the DrawingML tests: a small worksheet grid to read
// charts from, workbooks and chart templates built around chart parts, and
// the schema validator of the shared OOXML kit.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/office/drawingml/chart.h"
#include "platform/office/drawingml/source_data.h"

namespace tabulyx::office::drawingml::testing {

// Cells by 1-based (row, column); every other cell is empty.
struct Grid {
  std::map<std::pair<int, int>, CellValue> cells;
  CellReader Reader() const;
};

// The chart data table the Excel renderer writes for a chart by variable:
// sheet "T1_Ch", B1:D1 category labels, A2:A3 series names, numbers below,
// C3 left empty (a gap).
Grid SampleGrid();
SourceRange SampleRange();
// Number formats of the sample's value cells: Tea's "0%"; Coffee's "0.0",
// its last cell "0.00".
CellFormatReader SampleFormats();
// A chart of `excel_type` over the sample data.
Chart SampleChart(int excel_type);

// A minimal workbook whose one worksheet shows each chart part in a
// drawing, as the package's bytes.
std::string WorkbookWithCharts(const std::vector<std::string>& chart_parts);

// A chart template package (.crtx) with this chart part.
std::string TemplatePackage(const std::string& chart_part);

struct Validation {
  bool skipped = false;  // no xmllint or python3 on this machine
  int exit_code = 0;
  std::string output;
};
// Runs the shared kit's validate.sh on the package's bytes.
Validation ValidatePackage(const std::string& bytes);

}  // namespace tabulyx::office::drawingml::testing
