// Lays the top axis out as a tree spread over several lines.
#pragma once
#include <vector>

#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"
#include "text/cell_options.h"
#include "text/text_line.h"
#include "text/text_settings.h"

namespace tabulyx::text {

struct TopAxisLayout {
  std::vector<TextLine> lines;  // outermost level first, shifted one field right
  CellOptions options;          // one per leaf position
};

// Lays out a table's "Top" axis (null gives no lines and no positions).
// `profile_table` makes element texts follow the variable-label setting;
// `include_column_headers` adds a line of heading ids under the leaves.
// Throws script::ScriptError for an axis heading that names no sub-axis or an
// element heading that names no element.
TopAxisLayout LayOutTopAxis(xml::Node top, tables_xml::AxisCatalog& catalog, const TextSettings& settings,
                            bool profile_table, bool include_column_headers);

}  // namespace tabulyx::text
