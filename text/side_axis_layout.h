// Flattens the side axis into one column of variable headers and elements.
#pragma once
#include <string>
#include <vector>

#include "platform/xml/dom.h"
#include "tables_xml/axis_catalog.h"
#include "text/cell_options.h"
#include "text/text_settings.h"

namespace tabulyx::text {

// One entry of the side column.
struct SideItem {
  std::u16string text;  // as written: quoted, except a repeated variable header (see BareOrQuoted)
  bool leaf = false;    // an element row that carries cell values
};

struct SideAxisLayout {
  std::vector<SideItem> items;
  CellOptions options;  // one per leaf position
};

// Flattens a table's "Side" axis (null gives no items and no positions).
// Throws script::ScriptError for an axis heading that names no sub-axis or an
// element heading that names no element.
SideAxisLayout LayOutSideAxis(xml::Node side, tables_xml::AxisCatalog& catalog, const TextSettings& settings);

}  // namespace tabulyx::text
