// Percentages as the renderers that fill cells enter them. A table shows
// percent signs unless its own ShowPercentSigns says otherwise. One that
// hides them shows a percentage as the whole number it reads: "91%" is
// entered as 91, not as the 0.91 a spreadsheet makes of "91%" (which a
// format without "%" shows as 1). Charts drawn from such cells scale their
// percentage axes to match.
#pragma once
#include <string_view>

#include "platform/xml/dom.h"

namespace tabulyx::tables_xml {

// The table's "Properties/property[name='ShowPercentSigns']/value": absent
// means shown; otherwise shown only for "-1".
bool ShowsPercentSigns(xml::Node table);

// The value text to enter into a cell: without its trailing "%" when the
// table hides percent signs, otherwise as it stands.
std::u16string_view ValueToEnter(std::u16string_view value, bool show_percent_signs);

// The value a percentage axis from 0 runs up to, 0% to 100%: 1 where the
// cells hold fractions shown with "%", 100 where they hold whole numbers.
double WholePercentage(bool show_percent_signs);

}  // namespace tabulyx::tables_xml
