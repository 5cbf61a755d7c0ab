// The chart blocks of an axis: one per occurrence of a leaf variable under
// the shown parent elements that have values, with its chartable elements
// and their leaf positions as the table layout placed them.
#pragma once
#include <vector>

#include "excel/charts/chart_block.h"
#include "excel/excel_settings.h"
#include "excel/export_callbacks.h"
#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"

namespace tabulyx::excel {

// What an element's index in its block counts.
enum class BlockIndex {
  // Leaf positions the table layout shows (the table sheet's cells):
  // shown elements only, those without values too.
  kLayoutPosition,
  // Positions of the values in the Tables XML rows: elements with values
  // only, hidden ones too (charts that read their values from the report).
  kDataPosition,
};

// No blocks for an absent axis or one without sub-axes (the single
// "Frequency" category or series). Raises "Axis has no axis blocks" when a
// nesting level has no element that is shown and has values, and "Failed
// to find sub axis : <name>" for a heading naming no sub-axis.
// With `plain_text`, the blocks' names and paths are plain text, each
// label made plain on its own (GetTextFromHTML).
std::vector<CChartBlock> GetChartAxisBlocks(xml::Node axis, tables_xml::AxisCatalog& catalog,
                                            const ExcelSettings& settings,
                                            BlockIndex counting = BlockIndex::kLayoutPosition,
                                            ExportCallbacks* plain_text = nullptr);

}  // namespace tabulyx::excel
