// One table laid out for writing.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml/dom.h"
#include "text/cell_values.h"
#include "text/side_axis_layout.h"
#include "text/text_line.h"
#include "text/text_settings.h"

namespace tabulyx::text {

struct TableLayout {
  std::array<std::u16string, 4> header;  // quoted title, left, center, right; empty without annotations
  std::array<std::u16string, 4> footer;  // likewise
  std::vector<TextLine> top_lines;
  std::vector<SideItem> side_items;
  bool has_side = false;
  std::size_t cell_items = 1;         // lines per leaf row, at least 1
  std::optional<CellValues> values;   // only for a populated table
};

// Lays out one "Table" element. Throws script::ScriptError for a missing
// annotation or annotation text while annotations are on, an axis heading or
// element heading that names nothing, or a table too large to write.
TableLayout LayOutTable(xml::Node table, const TextSettings& settings);

}  // namespace tabulyx::text
