// What charts make of an axis element: its class (category, special,
// base), its labels and decimals, and the percentage cell item types.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "excel/element_facts.h"
#include "platform/xml/dom.h"

namespace tabulyx::excel {

// Category charts take the category elements as series; special charts the
// special ones (means, totals, ...). Categories are always category elements.
enum class ChartKind { kCategory, kSpecial };

// Shown (ShownOnTable not "false") and with values (HasCellValues not "false").
bool IsChartable(xml::Node element);
// Chartable and of the class the chart kind takes ("Category", "Combine",
// "Expression"; or "Mean", "StdDev", ..., "Total", "SubTotal").
bool IsChartableFor(ChartKind kind, xml::Node element);
inline bool IsChartableCategory(xml::Node element) { return IsChartableFor(ChartKind::kCategory, element); }

}  // namespace tabulyx::excel
