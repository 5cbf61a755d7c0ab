// A table's charts as embedded chart objects, one by one, each with a data
// sheet of its own, by the same chart rules as the chart worksheet of the
// Excel export (chart types, templates and custom types, structures per
// element, per variable and per table, blocks, labels, titles, axes). For a
// host that places each chart itself: a paragraph of a document, a slide.
//
// What differs from the chart worksheet: the data sheet of each chart holds
// the labels as plain texts and the values of the Tables XML rows read as
// numbers in the export locale (no references to a table sheet); an
// element's index counts the positions of the values in the rows, hidden
// elements with values included; there is no limit on the number of
// charts, and a data sheet is used up to row and column 256.
#pragma once
#include <optional>

#include "excel/charts/chart_attachment.h"
#include "excel/document_words.h"
#include "excel/excel_settings.h"
#include "excel/export_callbacks.h"
#include "platform/office/office_status.h"
#include "platform/script/script_error.h"
#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"

namespace tabulyx::excel {

struct EmbeddedChartTable {
  xml::Node table;  // the Table element
  // The export's chart settings: the chart fields (ChartType, ChartTemplate,
  // ChartTemplateLocation, ChartCategoryElements, ChartSpecialElements,
  // ChartCellItem, ChartRowsAsSeries, ChartColPropResults,
  // DisplaySeriesBase, DisplayLastCategoryBase, FormatPercentageAxes,
  // UseElementLabels, UseVariableLabels); the table's own properties win.
  const ExcelSettings* settings = nullptr;
  ExportCallbacks* exporter = nullptr;  // plain texts and numbers in the export locale
  // The table's catalogue when the host has one; null: one of its own.
  tables_xml::AxisCatalog* catalog = nullptr;
  // Whether a chart per table takes the table's description (else its
  // name) as its title.
  bool title_table_chart = true;
  // The fixed words of the charts, in the report's language.
  DocumentWords words;
};

struct EmbeddedChartsResult {
  int charts = 0;  // chart objects made
  // Why no chart object could be made, when the charts stopped for that.
  std::optional<office::Status> insertion_failure;
  // The first error of the table's charts: a chart it struck was abandoned
  // (its object stays as far as it was filled), the others were made; an
  // axis that cannot be walked makes none.
  std::optional<script::ScriptError> error;
};

// Makes the charts of a populated table with cell items, calling
// `new_chart` for the object of each one before it is filled; nothing for
// any other table or when the table's chart type or structures make none.
EmbeddedChartsResult RenderEmbeddedCharts(const EmbeddedChartTable& table, const NewEmbeddedChart& new_chart);

}  // namespace tabulyx::excel
