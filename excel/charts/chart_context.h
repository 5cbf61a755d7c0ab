// What the charts of one table start from: the table as laid out on its
// worksheet (offsets, depths, leaf counts, cell items) and where the chart
// worksheet goes; or, for charts embedded one by one in a document or
// slide, the host that makes each chart object.
#pragma once
#include <string>
#include <vector>

#include "excel/charts/chart_attachment.h"
#include "excel/document_words.h"
#include "excel/excel_settings.h"
#include "excel/export_callbacks.h"
#include "platform/office/spreadsheet/workbook.h"
#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"

namespace tabulyx::excel {

struct CellItemInfo;

struct ChartTableContext {
  xml::Node table;           // the Table element
  int table_index = 1;       // n of "Tn": the chart sheet is "Tn_Ch"
  office::spreadsheet::Workbook* workbook = nullptr;
  office::spreadsheet::Worksheet* table_sheet = nullptr;
  const ExcelSettings* settings = nullptr;
  ExportCallbacks* exporter = nullptr;
  tables_xml::AxisCatalog* catalog = nullptr;
  xml::Node side, top;       // the root axes (null when absent)
  // The table's place on its sheet (0-based offsets of the corner before the
  // headings, as the layout recorded them after the header annotations).
  int table_x = 0, table_y = 0;
  int side_depth = 0, top_depth = 0;
  int table_rows = 1, table_columns = 1;  // leaf positions of the side and top axes
  int n_items = 1;                        // cell items of the table (at least 1)
  bool split_cells = false;
  bool show_percent_signs = true;
  const std::vector<CellItemInfo>* items = nullptr;  // in data order
  DocumentWords words;                                // in the report's language

  // Embedded charts (embedded_charts.h): each chart an object the host makes
  // with a data sheet of its own, filled with literal labels and with the
  // values of `value_rows`, axis blocks counting data positions. Null: the
  // charts of the worksheet "Tn_Ch", their data referring to the table sheet.
  const NewEmbeddedChart* new_embedded_chart = nullptr;
  const std::vector<xml::Node>* value_rows = nullptr;  // "CellValues/Layer/row"
  // Whether a chart per table takes the table's description as its title.
  bool title_table_chart = true;
};

// Draws the table's charts on a new worksheet "Tn_Ch" after the last one
// (see the chart rules); a table without chartable data gets that sheet
// with the words that say so ("A chart cannot be produced for this table").
void RenderCharts(const ChartTableContext& context);

}  // namespace tabulyx::excel
