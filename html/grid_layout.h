// The layout of one table's grid: levels, spans and leaf positions of every heading of both root axes.
#pragma once
#include <cstdint>
#include <vector>

#include "document/table.h"
#include "html/render_settings.h"

namespace tabulyx::html {

// One heading of a root axis's tree as laid out. Exactly one of
// `axis_heading` and `element_heading` is set.
struct GridHeading {
  const document::AxisHeading* axis_heading = nullptr;
  const document::ElementHeading* element_heading = nullptr;
  // For an element heading the axis heading it belongs to (sub-element
  // headings included); for an axis heading the element heading it is nested
  // under; -1 at the root. Always an earlier index of the same list.
  std::int32_t parent = -1;
  std::int32_t level = 0;      // header row (top) or label column (side), from 0
  std::int32_t sub_level = 0;  // depth inside sub-element headings; 0 for top-level elements
  std::int32_t span = 0;       // value columns (top) or rows (side) covered; 0 when hidden
  std::int32_t position = -1;  // index in the axis's leaf list; -1 for a heading that is not a leaf
  bool leaf = false;
  bool listed = false;  // part of the heading list that is written

  // Axis headings are always shown; element headings when their element is.
  bool shown() const { return element_heading == nullptr || element_heading->element->shown_on_table; }
  // Written as a cell: shown and covering at least one column or row.
  bool written() const { return shown() && span > 0; }
  // The element shown; null for an axis heading.
  const document::Element* element() const { return element_heading ? element_heading->element : nullptr; }
};

// The laid-out tree of one root axis.
struct AxisLayout {
  const document::Axis* root = nullptr;  // null when the table has no such axis (then all else is empty)
  std::vector<GridHeading> headings;     // the whole tree in pre-order; `listed` marks the display list
  std::vector<std::uint32_t> leaves;     // indexes of the listed leaves, in order (hidden ones included)
  std::int32_t depth = 0;                // header rows (top) or label columns (side)
  std::int32_t total_span = 0;           // sum of the root axis headings' spans
};

struct GridLayout {
  AxisLayout side;
  AxisLayout top;
  std::size_t cell_items = 1;  // K: the cell items shown, at least 1
  bool has_values = false;     // the table is populated and has value rows
};

// Lays out the side and top axes of `table` under `settings`
// (IncludeCategories, IncludeCellValues, HorizontalSideAxis). Headings whose
// section or nested-axis indexes fall outside the document's lists are left
// out. Never fails; the result points into `table`, which must outlive it.
GridLayout LayoutGrid(const document::Table& table, const RenderSettings& settings);

}  // namespace tabulyx::html
