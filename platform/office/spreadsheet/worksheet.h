// One worksheet: its cells (values and formats), merged ranges, column
// widths and row heights, the number-stored-as-text indicators switched
// off, page setup and chart objects. Rows and columns are 1-based; every
// range operation applies to every cell of the range, empty cells included
// (they keep their place in the file with just their format).
//
// Texts are UTF-8. Cells of a row are kept in column order, so writing
// cells row by row from left to right (as a renderer does) only appends.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/drawingml/chart.h"
#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/cell_address.h"
#include "platform/office/spreadsheet/cell_format.h"
#include "platform/office/spreadsheet/rich_string.h"

namespace tabulyx::office::spreadsheet {

class Workbook;

enum class CellKind : std::uint8_t { Empty, Number, Text, Formula };

// What a cell shows: a number, a text or nothing; for a formula, its cached
// value.
struct CellValue {
  enum class Kind : std::uint8_t { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  std::string text;

  static CellValue Number(double n) { return {Kind::Number, n, {}}; }
  static CellValue Text(std::string t) { return {Kind::Text, 0, std::move(t)}; }
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

struct PageSetup {
  bool landscape = false;
  // Zoom off, one page wide and one page tall.
  bool fit_to_page = false;
  // Rows and columns repeated on every printed page ("Print_Titles").
  std::optional<std::pair<int, int>> title_rows;     // first, last
  std::optional<std::pair<int, int>> title_columns;  // first, last
};

// A chart object's place on the sheet, in points from the top-left corner.
struct ChartPlacement {
  std::string name;  // "Chart 1"
  double left = 0, top = 0, width = 0, height = 0;
};

// A chart object (ChartObjects.Add): its place and the chart it shows,
// anchored to the cells under its corners when written.
struct ChartObject {
  ChartPlacement placement;
  drawingml::Chart chart;
};

class Worksheet {
 public:
  // One cell as stored: 16 bytes.
  struct Cell {
    std::uint16_t column;
    CellKind kind;
    bool number_as_text_ignored;
    std::uint32_t format;  // into the workbook's FormatTable
    union {
      double number;
      std::uint32_t text;     // into the workbook's SharedStrings
      std::uint32_t formula;  // into formulas()
    };
  };
  struct Row {
    std::vector<Cell> cells;  // in column order
    double height = 0;        // points; 0: the sheet's default
  };
  struct Formula {
    std::string text;  // A1 notation without the leading "="
    CellValue cached;
  };

  Worksheet(Workbook& workbook, std::string name);
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  const std::string& name() const { return name_; }
  Workbook& workbook() const { return workbook_; }

  // Values. Refused: a cell outside the grid; a text or formula longer
  // than 32,767 characters; a number that is not finite. Invalid UTF-8 is stored as U+FFFD.
  Status SetNumber(int row, int column, double value);
  Status SetText(int row, int column, std::string_view text);
  // A text in runs with fonts of their own (rich text), normalised as
  // NormalizedRuns does; runs that set no font part are a plain text.
  // Refused as SetText refuses the joined text, and for a run font Excel
  // would not take.
  Status SetRichText(int row, int column, RichString runs);
  // `formula` in A1 notation, with or without the leading "=", and the
  // value it gives (shown until the formula is calculated again).
  Status SetFormula(int row, int column, std::string_view formula, CellValue cached = {});
  // Removes the value, keeping the format.
  Status ClearContents(const CellRange& range);

  CellKind KindAt(int row, int column) const;
  // A number, a text, or for a formula its cached value.
  CellValue ValueAt(int row, int column) const;
  // The runs of a rich text cell; null for any other cell.
  const RichString* RichTextAt(int row, int column) const;
  // The formula with its leading "="; empty when the cell holds none.
  std::string FormulaAt(int row, int column) const;
  const CellFormat& FormatAt(int row, int column) const;

  // Formatting. Refused: an invalid range or change (the message says what).
  // The whole sheet (CellRange::WholeSheet()) changes every existing cell
  // and the format new cells start with. A font change reaches the whole
  // of a rich text, as Range.Font does (its runs stop setting what the
  // change sets); a named style changes only what the runs leave unset.
  Status Format(const CellRange& range, const FormatChange& change);
  // Applies a named style: the cells take its included parts (a style
  // without IncludeNumber keeps each cell's number format) and its name.
  Status ApplyStyle(const CellRange& range, int style);

  // Merging: the top-left cell keeps its value, the others are emptied.
  // Refused: a range overlapping one already merged (it is named). A single
  // cell merges nothing.
  Status Merge(const CellRange& range);
  // The merged range holding the cell, or the cell alone.
  CellRange MergeArea(int row, int column) const;
  bool IsMerged(int row, int column) const;
  const std::vector<CellRange>& merges() const { return merges_; }

  // Sizes. Column widths are in Excel's characters (the width of "0" in the
  // workbook's default font; 8.43 is 64 pixels), stored as whole pixels as
  // Excel does, so a width reads back as Excel rounds it. 0 to 255.
  Status SetColumnWidth(int first_column, int last_column, double characters);
  double ColumnWidth(int column) const;
  int ColumnPixels(int column) const;
  // Points, 0 to 409.
  Status SetRowHeight(int first_row, int last_row, double points);
  double RowHeight(int row) const;
  // The size every column and row has unless set on its own.
  Status SetDefaultColumnWidth(double characters);
  Status SetDefaultRowHeight(double points);
  double default_column_width() const;
  int default_column_pixels() const { return default_column_pixels_; }
  double default_row_height() const { return default_row_height_; }
  bool default_row_height_set() const { return default_row_height_set_; }

  // Switches off Excel's "number stored as text" indicator on the cells.
  Status IgnoreNumberStoredAsText(const CellRange& range);

  PageSetup& page_setup() { return page_setup_; }
  const PageSetup& page_setup() const { return page_setup_; }

  // Adds a chart object; refused for a negative position or an empty size.
  Status AddChart(const ChartPlacement& placement, drawingml::Chart chart = {});
  const std::vector<ChartObject>& charts() const { return charts_; }

  // For writers and readers of the whole sheet.
  const std::vector<Row>& rows() const { return rows_; }  // index: row - 1
  const std::vector<Formula>& formulas() const { return formulas_; }
  std::uint32_t base_format() const { return base_format_; }
  int max_column_with_width() const { return static_cast<int>(column_pixels_.size()); }
  // The used area (cells with a value or a format); nullopt when empty.
  std::optional<CellRange> UsedRange() const;

 private:
  friend class Workbook;
  const Cell* Find(int row, int column) const;
  // The cell, created (empty, with the sheet's base format) when absent.
  Cell& Touch(int row, int column);
  // Calls `visit` for every cell of the range, creating the missing ones.
  template <class Visit>
  void ForEachCell(const CellRange& range, Visit visit);
  // Gives every cell of the range (the base format too for the whole sheet)
  // the format `change(old index)` returns.
  template <class Change>
  void ChangeFormats(const CellRange& range, Change change);
  Status CheckCell(int row, int column) const;
  Status CheckRange(const CellRange& range) const;
  Status CheckText(std::string_view text, const char* what) const;
  // Gives the rich texts of the range's cells the font change.
  void ChangeRunFonts(const CellRange& range, const FormatChange& change);
  // The merged range covering the cell, or null.
  const CellRange* MergeAt(int row, int column) const;

  Workbook& workbook_;
  std::string name_;
  std::vector<Row> rows_;
  std::vector<Formula> formulas_;
  std::vector<CellRange> merges_;
  // For each row (index: row - 1), the merges that cover it: overlap checks
  // and merge areas look at one row's merges, not at all of them.
  std::vector<std::vector<std::uint32_t>> merges_by_row_;
  std::vector<int> column_pixels_;  // index: column - 1; 0: the default
  int default_column_pixels_;
  double default_row_height_;
  bool default_row_height_set_ = false;
  std::uint32_t base_format_ = 0;
  PageSetup page_setup_;
  std::vector<ChartObject> charts_;
};

}  // namespace tabulyx::office::spreadsheet
