// One crosstab as a Word table (CWordTable): the top axis as heading rows,
// the side axis as heading columns, nested variables as merged cells, nets
// indented, element pictures beside their labels, and every body cell a
// paragraph per cell item, each in the style its row, column and cell item
// call for; with the header and footer annotation blocks around it.
//
// Word addresses a cell by its row and its place among the row's cells; a
// cell merged across counts once, and whether a cell continuing a vertical
// merge still counts depends on the Word build (the merged-cell probe):
// the offsets below turn grid places into those cell places.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/office/wordprocessing/selection.h"
#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"
#include "word/render_context.h"

namespace tabulyx::word {

// The widest Word table the renderer makes (a wider one is written as the
// words kDocWordTooManyColumns), and what it writes instead of one without
// rows or columns.
inline constexpr int kMaxNumberOfColumns = 63;
inline constexpr char kErrNoTopOrSideAxis[] = "";
// The most rows a table gets (more: the words kDocWordTooManyRows): a
// report's nesting could otherwise claim more rows than any document holds.
inline constexpr int kMaxNumberOfRows = 1000000;
// The deepest net level that changes the italic pattern.
inline constexpr int kNetMaxLevels = 8;

class WordTable {
 public:
  explicit WordTable(RenderContext& context) : context_(context) {}

  // Writes the header annotation block, the table and the footer
  // annotation block at the insertion point. A step that fails is passed
  // over: the worst a bad table does is leave its own content incomplete.
  void CreateNewTable(xml::Node table);

  // Writes the annotation block of `location` ("Header" or "Footer") at the
  // insertion point: a title paragraph and a borderless side line of left,
  // centre and right annotations, each left out when it has nothing.
  void WriteAnnotationBlock(const char* location);

 private:
  // Where a leaf takes its values from (cell options).
  enum class CellOption : std::uint8_t { kUnset = 0, kNormal, kDoNotShow, kNoValue, kNoValueDoNotShow };

  // ---- measures and the Word table ----
  void Measure(xml::Node table);
  std::uint64_t LeafCount(xml::Node axis, tables_xml::ElementRule rule, bool root);
  bool HasColumnHeaders(xml::Node table) const;
  // Makes the Word table at the insertion point (or the error text); null
  // when none was made.
  office::wordprocessing::Table* CreateWordTable();
  void MergeCorner();

  // ---- headings ----
  void WriteTopHeadings();
  void WriteSideHeadings();
  void Traverse(xml::Node axis, std::uint64_t heading_index, bool has_values, bool side);
  void WriteElement(xml::Node axis, const tables_xml::LoopElement& e, int depth, int element_depth,
                    std::uint64_t element_width, std::uint64_t element_width_total, bool side);
  void InsertImage(xml::Node element);
  void RecordOption(std::vector<CellOption>& options, std::uint64_t count, CellOption option);
  // Merges the cells of the rectangle (rows and Word cell places); false
  // when they could not be found.
  void MergeRange(int first_row, int first_column, int last_row, int last_column);
  // Selects the cell and types into it in the style found for `style`.
  office::wordprocessing::Cell* Write(int row, int column, const std::u16string& text, const std::string& style);

  // ---- values ----
  void WriteValues(xml::Node table);
  void WriteRow(int table_row, xml::Node row);
  void WriteCell(int table_row, int cell, xml::Node row, std::int64_t& value_number);
  std::string TypePart(int table_row, int cell) const;

  // ---- annotations ----
  // Writes the annotation at `position` into the selected cell; whether the
  // cell received anything (an error counts as something, so that a block
  // is never taken away because of one).
  bool WriteAnnotation(const std::string& position, office::wordprocessing::Cell* cell);

  // The element's or variable's label (or name), without mark-up.
  std::u16string Label(xml::Node node, bool use_labels) const;
  office::wordprocessing::Document& doc() { return *context_.document; }
  office::wordprocessing::Selection& sel() { return context_.document->selection(); }

  RenderContext& context_;

  // Per table.
  xml::Node table_;
  xml::Node side_, top_;
  std::optional<tables_xml::AxisCatalog> catalog_;
  std::unordered_map<const void*, std::uint64_t> leaf_counts_[4];  // by element rule
  office::wordprocessing::Table* word_table_ = nullptr;
  int top_depth_ = 0, side_depth_ = 0;
  std::uint64_t top_width_ = 0, side_width_ = 0, top_total_width_ = 0, side_total_width_ = 0;
  bool column_headers_ = false;
  bool populated_ = false, profile_ = false;
  std::vector<std::u16string> items_;  // cell item types
  int n_items_ = 1;
  bool show_percent_signs_ = true;
  // By table row (from 1): the side offset, the leaf type of the row.
  std::vector<int> side_offset_;
  std::vector<std::string> side_leaf_type_;
  // By heading row (from 1): Word cells already used.
  std::vector<int> top_offset_;
  // By grid column (from 1): the leaf type of the column.
  std::vector<std::string> top_leaf_type_;
  int top_leaf_column_ = 0;  // the grid column of the last top leaf
  // By leaf position (from 0).
  std::vector<CellOption> side_options_, top_options_;
  int row_offset_ = 0;
  std::uint64_t leaf_counter_ = 1;
};

}  // namespace tabulyx::word
