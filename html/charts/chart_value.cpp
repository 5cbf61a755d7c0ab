// Reading cell value texts as numbers for charts.
#include "html/charts/chart_value.h"

#include <charconv>
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/com/locale_numbers.h"
#include "platform/com/number_parse.h"

namespace tabulyx::html {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The longest decimal number at the start of the text after blanks, as the
// C library's atof reads it in the "C" locale; 0 when there is none.
double PlainDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) value = end == text.data() + i ? 0 : HUGE_VAL;
  else if (error != std::errc()) value = 0;
  return negative ? -value : value;
}

}  // namespace

double ChartValue(std::string_view utf8, std::uint32_t locale_id) {
  if (utf8.empty()) return 0;
  if (locale_id == 0) return PlainDecimal(utf8);
  std::string_view number = utf8;
  while (!number.empty() && IsBlank(number.back())) number.remove_suffix(1);
  if (!number.empty() && number.back() == '%') number.remove_suffix(1);
  double value = 0;
  if (com::Succeeded(com::ParseLocaleNumber(com::Widen(number), com::SymbolsForLcid(locale_id), value))) return value;
  return PlainDecimal(utf8);
}

}  // namespace tabulyx::html
