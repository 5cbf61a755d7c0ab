// Reads an .xlsx package back into plain data, for tests and tools: sheets
// in order with their names, cell values (shared strings resolved, formulas
// with their cached values), the runs of rich texts, each cell's number format, font, alignment,
// borders, fill and style name, merges, column widths and row heights,
// page setup, ignored errors, defined names, an embedded workbook's visible
// range, named styles with their
// Include flags, and the raw XML of each sheet's drawing and charts.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

struct XlsxCell {
  CellValue value;          // a formula's cached value
  ShownRichString runs;     // a rich text's runs; empty for a plain text
  std::string formula;      // with "=", empty when none
  CellFormat format;        // `style` unused: see style_name
  std::string style_name;   // the named style of the cell's format
};

struct XlsxSheet {
  std::string name;
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column)
  std::vector<CellRange> merges;
  std::map<int, double> column_widths;  // characters, by column
  std::map<int, double> row_heights;    // points, by row
  double default_row_height = 0;
  std::optional<double> default_column_width;  // characters
  bool landscape = false;
  bool fit_to_page = false;
  std::set<std::pair<int, int>> number_as_text_ignored;
  std::string drawing_xml;
  std::vector<std::string> chart_xml;

  // The cell, or null.
  const XlsxCell* Cell(int row, int column) const;
};

struct XlsxWorkbook {
  std::vector<XlsxSheet> sheets;
  std::vector<DefinedName> defined_names;
  std::vector<NamedStyle> styles;  // their `format` from cellStyleXfs
  size_t active_sheet = 0;
  std::optional<CellRange> ole_size;  // the visible range of an embedded workbook

  // The sheet of that name, or null.
  const XlsxSheet* Sheet(std::string_view name) const;
};

// Fails, naming the part, for a package that is not a readable workbook.
Status ReadXlsx(std::string bytes, XlsxWorkbook& workbook);
Status ReadXlsxFile(std::u16string_view path, XlsxWorkbook& workbook);

}  // namespace tabulyx::office::spreadsheet
