// The Windows automation number grammar: reads locale number texts exactly
// and rounds them to doubles, integers and scaled (currency) integers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/com/locale_numbers.h"

namespace tabulyx::com {

// A number held exactly as decimal digits: value = ±digits × 10^exponent.
// `digits` has no leading or trailing zeros; it is empty for zero.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// Reads `text` with the standard automation grammar in the locale given by
// `symbols`: blanks before and after, a leading or trailing sign, parentheses
// for a negative number, the currency symbol before or after, group
// separators anywhere in the integer part, one decimal separator, an exponent
// ("1e3"), and "&H"/"&O" hexadecimal/octal (read as a 16-, 32- or 64-bit
// two's complement value by its size, so "&HFFFF" is -1). ASCII signs are read
// in every locale, and a space-like or apostrophe group separator in any of
// its forms. The whole text must be used. Returns S_OK, DISP_E_TYPEMISMATCH
// for text that is not a number, or DISP_E_OVERFLOW for a hexadecimal/octal
// value beyond 64 bits; `out` is untouched on failure.
HRESULT ParseDecimal(std::u16string_view text, const NumberSymbols& symbols, DecimalNumber& out);

// The nearest double (ties to even). Returns S_OK or DISP_E_OVERFLOW beyond
// the double range; values too small for a double become 0. `out` is
// untouched on failure.
HRESULT DecimalToDouble(const DecimalNumber& number, double& out);

// value × 10^scale rounded half to even, e.g. scale 4 for currency. Returns
// S_OK, or DISP_E_OVERFLOW when the result lies outside [min, max]; `out` is
// untouched on failure.
HRESULT DecimalToScaledInteger(const DecimalNumber& number, int scale, std::int64_t min,
                               std::int64_t max, std::int64_t& out);

// The shortest decimal form that reads back as `value` (as float when
// `single`), so 0.1 gives digits "1" and exponent -1. Not for NaN or infinity.
DecimalNumber DecimalFromDouble(double value, bool single);

// Text to double in a locale: ParseDecimal then DecimalToDouble.
// Returns S_OK, DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW; `out` untouched on failure.
HRESULT ParseLocaleNumber(std::u16string_view text, const NumberSymbols& symbols, double& out);

// Text to a 64-bit integer in a locale, exact for every digit and rounded
// half to even ("2.5" -> 2). Returns S_OK, DISP_E_TYPEMISMATCH or
// DISP_E_OVERFLOW (outside the 64-bit range); `out` untouched on failure.
HRESULT ParseLocaleInteger(std::u16string_view text, const NumberSymbols& symbols, std::int64_t& out);

}  // namespace tabulyx::com
