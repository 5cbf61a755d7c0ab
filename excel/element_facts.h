// What the Excel renderer reads off an element, a heading or a cell item
// type, for the table layout and the charts alike.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace tabulyx::excel {

// "Base" or "UnweightedBase": shown bold, and where base texts come from.
bool IsBaseElement(xml::Node element);
// "ColPercent", "RowPercent", "TotalPercent", "CumColPercent", "CumRowPercent".
bool IsPercentageItemType(std::u16string_view type);
// A heading marking a single-value element (IsSingleValue "true").
bool IsSingleValueHeading(xml::Node heading);
// The Decimals attribute of an element or cell item; -1 when absent or not a number.
std::int32_t DecimalsOf(xml::Node node);
// The number format of `decimals` places: "0", or "0." and that many zeros.
std::string DecimalFormat(std::int32_t decimals);

}  // namespace tabulyx::excel
