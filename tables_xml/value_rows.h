// The value rows of one table: every "row" of every "Layer" of its
// "CellValues", in document order, as the renderers index them.
#pragma once
#include <vector>

#include "platform/xml/dom.h"

namespace tabulyx::tables_xml {

std::vector<xml::Node> ValueRows(xml::Node table);

}  // namespace tabulyx::tables_xml
