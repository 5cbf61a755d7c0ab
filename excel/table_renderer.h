// The Excel renderer (CTableRender): lays every table of a report into a
// worksheet of the workbook, cell by cell, with labels, values, number
// formats, styles, borders, annotations, column sizes and page setup.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "excel/cell_styles.h"
#include "excel/charts/chart_context.h"
#include "excel/excel_environment.h"
#include "excel/excel_settings.h"
#include "excel/export_callbacks.h"
#include "platform/script/script_error.h"
#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"

namespace tabulyx::excel {

// One leaf position of an axis: where its values are in the cell data (-1:
// none), whether it is a single-value element, and its element.
struct LeafRecord {
  std::int64_t data_index = 0;
  bool single_value = false;
  xml::Node element;
};

// One cell item of a table, in data order.
struct CellItemInfo {
  std::u16string type;
  std::int32_t decimals = -1;  // -1: none
};

// Where a renderer that lays tables out with this layout in worksheets of
// its own (the worksheet objects of slides) differs from the Excel
// export's table sheets.
struct LayoutRules {
  // The class its errors name: "<class>.<routine>".
  std::u16string class_name = u"CRenderTable";
  // A table narrower than this many columns is centred in them (its
  // columns and side headings); 0: every table starts in column A.
  int centred_in_columns = 0;
  // A variable whose label (Label or Name, by UseVariableLabels) is empty
  // shows the other of the two; otherwise its Name.
  bool variable_label_falls_back_to_other = false;
  // A net label whose size or italic the sheet refuses fails the table
  // rather than keeping the style's look.
  bool net_looks_required = false;
  // The page setup and printing option of each table sheet.
  bool page_setup = true;
};

class TableRenderer {
 public:
  using Worksheet = office::spreadsheet::Worksheet;

  // The widest table the layout writes, in columns.
  static constexpr int kMaxTableColumns = 256;

  // Raises the render error of "CRenderTable.Initialize" for settings that
  // cannot be read (see ReadExcelSettings).
  TableRenderer(std::u16string_view properties_xml, ExportCallbacks& exporter, ExcelEnvironment environment);
  // With settings already read, laying tables out by `rules`.
  TableRenderer(ExcelSettings settings, LayoutRules rules, ExportCallbacks& exporter, ExcelEnvironment environment);

  // Renders every table. Errors before the first table (a document that is
  // not XML) are raised at once; later ones abandon the step they arose in
  // and the first of them is raised when all tables are done.
  void Render(std::u16string_view tables_xml);

  const ExcelSettings& settings() const { return settings_; }

  // The report's LocaleId (of the Document element, when it has one) as the
  // export locale, the number symbols values are read with and the language
  // of the words written. Raises the render error of "<class>.Render" for
  // one that is not a number.
  void ApplyReportLocale(xml::Node document);
  // The fixed words in the report's language.
  const DocumentWords& words() const { return words_; }

  // Lays one table out on `sheet` from its top left corner (centred by the
  // rules): sizes, headings, values, looks, annotations when they are on.
  // Whether the table was laid out (not too wide, with axes). Raises the
  // render error that abandons the table.
  bool LayOutTable(xml::Node table, Worksheet& sheet);

 private:
  using CellRange = office::spreadsheet::CellRange;

  // ---- the render loop ----
  bool HasProfileResultItem() const;
  ChartTableContext ChartContext();
  void RenderTable(xml::Node table);
  // "<class>.<routine>" of the render errors.
  std::u16string Source(std::u16string_view routine) const;
  void Keep(const script::ScriptError& error);
  void Check(const office::Status& status, std::u16string_view routine);

  // ---- axes ----
  void MeasureAxes(xml::Node table);
  void PopulateAxes();
  void PopulateAxisTraverse(xml::Node axis, std::uint64_t parent_heading, bool parent_has_values, bool top);
  std::uint64_t VisibleLeafCount(xml::Node axis);
  bool HasColumnHeaders(xml::Node axis);
  std::u16string LabelOf(xml::Node node, bool use_labels) const;

  // ---- values ----
  void PopulateCellValues();
  // Writes a cell or a merged block at (x, y) of the current table.
  CellRange AddCell(int x, int y, int width, int height, const std::u16string& text, CellStyle style,
                    bool is_value = false, bool is_decimal = false);

  // ---- looks ----
  void FormatCell(const CellRange& range, CellStyle style);
  void AddAnnotation(const std::u16string& text, CellStyle style);
  void AddAnnotations(const char16_t* const positions[4], CellStyle style);
  void DrawEdge(const CellRange& range, char edge);
  void AutoFitColumns();
  void ApplyPageSetup();

  ExcelSettings settings_;
  LayoutRules rules_;
  ExportCallbacks& exporter_;
  ExcelEnvironment env_;
  std::uint32_t value_lcid_ = 0;
  DocumentWords words_;  // in the report's language
  std::optional<script::ScriptError> pending_;
  int table_index_ = 0;
  std::vector<bool> side_variable_columns_ = std::vector<bool>(257, false);

  // Per table.
  xml::Node table_;
  Worksheet* sheet_ = nullptr;
  std::optional<tables_xml::AxisCatalog> catalog_;
  std::unordered_map<const void*, std::uint64_t> visible_leaves_;
  xml::Node side_, top_;
  int x_ = 0, y_ = 0, table_x_ = 0, table_y_ = 0;
  int side_depth_ = 0, top_depth_ = 0, table_rows_ = 1, table_columns_ = 1;
  bool column_headings_ = false;
  std::vector<CellItemInfo> items_;
  int n_items_ = 1, n_table_items_ = 1, current_item_ = 0;
  std::optional<int> merged_item_;
  bool profile_ = false, populated_ = false, show_percent_signs_ = true, successful_ = false;
  std::vector<LeafRecord> side_leaves_, top_leaves_;
  std::int64_t position_ = 0, data_cursor_ = 0;
  size_t leaf_slot_ = 0;
};

}  // namespace tabulyx::excel
