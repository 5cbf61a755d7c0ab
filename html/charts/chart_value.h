// Cell value texts read as chart numbers.
#pragma once
#include <cstdint>
#include <string_view>

namespace tabulyx::html {

// The number a chart draws for a cell value text (UTF-8). With locale 0 the
// text is read as a plain decimal number from its start, as the C library
// reads one ("45%" is 45, text that does not start with a number is 0).
// With a locale, a trailing "%" is dropped and the text is read as a number
// of that locale ("45,5" in 1031 is 45.5), falling back to the plain reading
// when that fails. An empty text (a missing value) is 0.
double ChartValue(std::string_view utf8, std::uint32_t locale_id);

}  // namespace tabulyx::html
