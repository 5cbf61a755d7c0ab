// Variant values and their conversions between types under a locale.
#include "platform/com/variant.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/com/bstr.h"
#include "platform/com/date_text.h"
#include "platform/com/locale_numbers.h"
#include "platform/com/number_parse.h"

namespace tabulyx::com {

// ---------------------------------------------------------------------------
// Construction and access. Integers of every width, booleans, currency and
// error codes are held as 64-bit integers; R4, R8 and dates as doubles.

Variant Variant::Null() { Variant v; v.type_ = VT_NULL; return v; }
Variant Variant::I2(std::int16_t x) { Variant v; v.type_ = VT_I2; v.value_ = std::int64_t{x}; return v; }
Variant Variant::I4(std::int32_t x) { Variant v; v.type_ = VT_I4; v.value_ = std::int64_t{x}; return v; }
Variant Variant::R4(float x) { Variant v; v.type_ = VT_R4; v.value_ = double{x}; return v; }
Variant Variant::R8(double x) { Variant v; v.type_ = VT_R8; v.value_ = x; return v; }
Variant Variant::Cy(Currency x) { Variant v; v.type_ = VT_CY; v.value_ = x.scaled; return v; }
Variant Variant::Date(double x) { Variant v; v.type_ = VT_DATE; v.value_ = x; return v; }
Variant Variant::Str(std::u16string x) { Variant v; v.type_ = VT_BSTR; v.value_ = std::make_shared<std::u16string>(std::move(x)); return v; }
Variant Variant::Bool(bool x) { Variant v; v.type_ = VT_BOOL; v.value_ = std::int64_t{x ? VARIANT_TRUE : VARIANT_FALSE}; return v; }
Variant Variant::UI1(std::uint8_t x) { Variant v; v.type_ = VT_UI1; v.value_ = std::int64_t{x}; return v; }
Variant Variant::I1(std::int8_t x) { Variant v; v.type_ = VT_I1; v.value_ = std::int64_t{x}; return v; }
Variant Variant::UI2(std::uint16_t x) { Variant v; v.type_ = VT_UI2; v.value_ = std::int64_t{x}; return v; }
Variant Variant::UI4(std::uint32_t x) { Variant v; v.type_ = VT_UI4; v.value_ = std::int64_t{x}; return v; }
Variant Variant::I8(std::int64_t x) { Variant v; v.type_ = VT_I8; v.value_ = x; return v; }
Variant Variant::Int(std::int32_t x) { Variant v; v.type_ = VT_INT; v.value_ = std::int64_t{x}; return v; }
Variant Variant::UInt(std::uint32_t x) { Variant v; v.type_ = VT_UINT; v.value_ = std::int64_t{x}; return v; }
Variant Variant::Error(HRESULT x) { Variant v; v.type_ = VT_ERROR; v.value_ = std::int64_t{x}; return v; }
Variant Variant::Dispatch(std::shared_ptr<IDispatch> x) { Variant v; v.type_ = VT_DISPATCH; v.value_ = std::move(x); return v; }

// Each accessor asserts the tag in debug builds only, so callers check type() first. Integer
// accessors narrow the stored 64-bit value back to their width; the factories filled it from a
// parameter of that width, so the round trip is exact.
std::int16_t Variant::i2() const { assert(type_ == VT_I2); return static_cast<std::int16_t>(std::get<std::int64_t>(value_)); }
std::int32_t Variant::i4() const { assert(type_ == VT_I4); return static_cast<std::int32_t>(std::get<std::int64_t>(value_)); }
float Variant::r4() const { assert(type_ == VT_R4); return static_cast<float>(std::get<double>(value_)); }
double Variant::r8() const { assert(type_ == VT_R8); return std::get<double>(value_); }
Currency Variant::cy() const { assert(type_ == VT_CY); return Currency{std::get<std::int64_t>(value_)}; }
double Variant::date() const { assert(type_ == VT_DATE); return std::get<double>(value_); }
const std::u16string& Variant::str() const { assert(type_ == VT_BSTR); return *std::get<std::shared_ptr<std::u16string>>(value_); }
// Leaves *this empty in every case. The string is moved out only when no other variant shares it,
// so sharers never see their text emptied.
std::u16string Variant::TakeStr() {
  assert(type_ == VT_BSTR);
  std::shared_ptr<std::u16string> shared = std::move(std::get<std::shared_ptr<std::u16string>>(value_));
  *this = Variant();
  // Sole owner: nobody else can see the text change.
  if (shared.use_count() == 1) return std::move(*shared);
  // Another variant still holds this text, so the caller gets a copy.
  return *shared;
}
std::int16_t Variant::boolean() const { assert(type_ == VT_BOOL); return static_cast<std::int16_t>(std::get<std::int64_t>(value_)); }
std::uint8_t Variant::ui1() const { assert(type_ == VT_UI1); return static_cast<std::uint8_t>(std::get<std::int64_t>(value_)); }
std::int8_t Variant::i1() const { assert(type_ == VT_I1); return static_cast<std::int8_t>(std::get<std::int64_t>(value_)); }
std::uint16_t Variant::ui2() const { assert(type_ == VT_UI2); return static_cast<std::uint16_t>(std::get<std::int64_t>(value_)); }
std::uint32_t Variant::ui4() const { assert(type_ == VT_UI4); return static_cast<std::uint32_t>(std::get<std::int64_t>(value_)); }
std::int64_t Variant::i8() const { assert(type_ == VT_I8); return std::get<std::int64_t>(value_); }
std::int32_t Variant::int_val() const { assert(type_ == VT_INT); return static_cast<std::int32_t>(std::get<std::int64_t>(value_)); }
std::uint32_t Variant::uint_val() const { assert(type_ == VT_UINT); return static_cast<std::uint32_t>(std::get<std::int64_t>(value_)); }
HRESULT Variant::scode() const { assert(type_ == VT_ERROR); return static_cast<HRESULT>(std::get<std::int64_t>(value_)); }
const std::shared_ptr<IDispatch>& Variant::dispatch() const { assert(type_ == VT_DISPATCH); return std::get<std::shared_ptr<IDispatch>>(value_); }

// Variants of different tags are never equal, so I2 5 and I4 5 differ. Reals compare as doubles,
// so a NaN never equals itself. Dispatch values compare by pointer identity, through shared_ptr's
// operator==.
bool operator==(const Variant& a, const Variant& b) {
  if (a.type_ != b.type_) return false;
  if (a.type_ == VT_BSTR) return a.str() == b.str();  // shared or not, the texts count
  return a.value_ == b.value_;
}

// ---------------------------------------------------------------------------
// Conversions.

namespace {

// Currency holds value × 10000 in Currency::scaled, so 1.5 is 15000 and 0.0001 is 1.
constexpr std::int64_t kCurrencyScale = 10000;

// Inclusive bounds of an integer target, used before MakeInteger narrows.
struct IntegerRange {
  std::int64_t min;
  std::int64_t max;
};

bool IsIntegerType(VarType vt) {
  switch (vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
      return true;
    default:
      return false;
  }
}

// VT_I8 and any unlisted type get the full int64 range. The unsigned 32-bit maximum still fits in
// the int64 field.
IntegerRange RangeOf(VarType vt) {
  switch (vt) {
    case VT_I1: return {-128, 127};
    case VT_UI1: return {0, 255};
    case VT_I2: return {-32768, 32767};
    case VT_UI2: return {0, 65535};
    case VT_I4: case VT_INT: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case VT_UI4: case VT_UINT: return {0, std::numeric_limits<std::uint32_t>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

// Narrows with static_cast and no checks, so `v` must already lie in RangeOf(vt). A value outside
// it would wrap.
Variant MakeInteger(VarType vt, std::int64_t v) {
  switch (vt) {
    case VT_I1: return Variant::I1(static_cast<std::int8_t>(v));
    case VT_UI1: return Variant::UI1(static_cast<std::uint8_t>(v));
    case VT_I2: return Variant::I2(static_cast<std::int16_t>(v));
    case VT_UI2: return Variant::UI2(static_cast<std::uint16_t>(v));
    case VT_I4: return Variant::I4(static_cast<std::int32_t>(v));
    case VT_INT: return Variant::Int(static_cast<std::int32_t>(v));
    case VT_UI4: return Variant::UI4(static_cast<std::uint32_t>(v));
    case VT_UINT: return Variant::UInt(static_cast<std::uint32_t>(v));
    default: return Variant::I8(v);
  }
}

// The integer held by an integer-typed variant (of any width) or a boolean.
std::int64_t IntegerOf(const Variant& in) {
  // Any type outside the listed cases yields 0, so callers test IsIntegerType or VT_BOOL first. A
  // true boolean gives -1.
  switch (in.type()) {
    case VT_I1: return in.i1();
    case VT_UI1: return in.ui1();
    case VT_I2: return in.i2();
    case VT_UI2: return in.ui2();
    case VT_I4: return in.i4();
    case VT_INT: return in.int_val();
    case VT_UI4: return in.ui4();
    case VT_UINT: return in.uint_val();
    case VT_I8: return in.i8();
    case VT_BOOL: return in.boolean();
    default: return 0;
  }
}

// Dates count as reals because they are held as doubles; ToInteger, ToReal and ToCurrency treat
// them alike.
bool IsRealType(VarType vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE; }

// Anything not R4 or R8 is read as a date, so `in` must pass IsRealType.
double RealOf(const Variant& in) {
  return in.type() == VT_R4 ? double{in.r4()} : in.type() == VT_R8 ? in.r8() : in.date();
}

// Trailing zeros move into the exponent. For example, 15000 with exponent -4 gives digits "15" and
// exponent -1, which is 1.5. Zero returns a default DecimalNumber. The magnitude is negated as
// unsigned, so INT64_MIN does not overflow.
DecimalNumber DecimalFromInteger(std::int64_t value, std::int64_t exponent) {
  DecimalNumber number;
  if (value == 0) return number;
  number.negative = value < 0;
  std::uint64_t magnitude = number.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  number.digits = std::to_string(magnitude);
  number.exponent = exponent;
  size_t last = number.digits.find_last_not_of('0');
  number.exponent += static_cast<std::int64_t>(number.digits.size() - 1 - last);
  number.digits.resize(last + 1);
  return number;
}

// -- to integers --------------------------------------------------------------

HRESULT ToInteger(const Variant& in, VarType vt, LCID lcid, Variant& out) {
  IntegerRange range = RangeOf(vt);
  std::int64_t value = 0;
  switch (in.type()) {
    case VT_EMPTY:
      break;
    case VT_BOOL:
      // True is all bits set, so an unsigned target gets its maximum.
      value = in.boolean() != 0 ? (range.min == 0 ? range.max : -1) : 0;
      break;
    case VT_R4: case VT_R8: case VT_DATE: {
      // The default floating-point rounding mode rounds half to even.
      double rounded = std::nearbyint(RealOf(in));
      // The upper test is "below max + 1", so the largest value still passes. NaN fails both
      // comparisons and reports overflow. For example, 32767.5 rounds to even 32768 and overflows
      // VT_I2, while 2.5 rounds to 2.
      if (!(rounded >= static_cast<double>(range.min) && rounded < static_cast<double>(range.max) + 1.0)) {
        return DISP_E_OVERFLOW;
      }
      value = static_cast<std::int64_t>(rounded);
      break;
    }
    case VT_CY: {
      // The scaled amount is seen as a decimal with exponent -4 and brought to scale 0 within the
      // target range. For example, 15000 becomes digits "15" with exponent -1.
      HRESULT hr = DecimalToScaledInteger(DecimalFromInteger(in.cy().scaled, -4), 0, range.min, range.max, value);
      if (Failed(hr)) return hr;
      break;
    }
    case VT_BSTR: {
      DecimalNumber number;
      // Parsed with the separators of `lcid`, so the same text can give different numbers, or
      // fail, in different locales.
      HRESULT hr = ParseDecimal(in.str(), SymbolsForLcid(lcid), number);
      if (Succeeded(hr)) hr = DecimalToScaledInteger(number, 0, range.min, range.max, value);
      if (Failed(hr)) return hr;
      break;
    }
    default:
      // Reached by every integer type and by any other unhandled type. Those others are
      // mismatches; integers only need a range check. For example, I4 300 to VT_UI1 overflows.
      if (!IsIntegerType(in.type())) return DISP_E_TYPEMISMATCH;
      value = IntegerOf(in);
      if (value < range.min || value > range.max) return DISP_E_OVERFLOW;
      break;
  }
  out = MakeInteger(vt, value);
  return S_OK;
}

// -- to R4, R8 and dates -----------------------------------------------------

HRESULT ToReal(const Variant& in, VarType vt, LCID lcid, Variant& out) {
  double value = 0.0;
  switch (in.type()) {
    case VT_EMPTY:
      break;
    case VT_R4: case VT_R8: case VT_DATE:
      value = RealOf(in);
      break;
    case VT_CY:
      // For example, scaled 15000 becomes 1.5.
      value = static_cast<double>(in.cy().scaled) / kCurrencyScale;
      break;
    case VT_BSTR: {
      // A date target parses the text as a date, even when it looks like a plain number. Other
      // targets parse it as a locale number.
      HRESULT hr = vt == VT_DATE ? ParseDateText(in.str(), lcid, value)
                                 : ParseLocaleNumber(in.str(), SymbolsForLcid(lcid), value);
      if (Failed(hr)) return hr;
      break;
    }
    default:
      // Booleans convert too, so true becomes -1.0.
      if (!IsIntegerType(in.type()) && in.type() != VT_BOOL) return DISP_E_TYPEMISMATCH;
      value = static_cast<double>(IntegerOf(in));
      break;
  }
  if (vt == VT_R4) {
    // Infinities fail here. NaN passes, because every comparison with it is false, and is stored
    // as a float NaN.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
    out = Variant::R4(static_cast<float>(value));
  } else if (vt == VT_DATE) {
    if (!IsValidDate(value)) return DISP_E_OVERFLOW;
    out = Variant::Date(value);
  } else {
    // R8 holds every value reached above, so it needs no check.
    out = Variant::R8(value);
  }
  return S_OK;
}

// -- to currency --------------------------------------------------------------

HRESULT ToCurrency(const Variant& in, LCID lcid, Variant& out) {
  // The scaled amount may use the full int64 range, about ±922337203685477.58 in currency units.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t scaled = 0;
  HRESULT hr = S_OK;
  switch (in.type()) {
    case VT_EMPTY:
      break;
    case VT_R4: case VT_R8: case VT_DATE: {
      // Rounding the shortest decimal form of the double, not its binary
      // value, keeps 1.00005 an exact half (as written) that rounds to even.
      double value = RealOf(in);
      // Infinity and NaN have no decimal form, so they are reported as overflow before any digits
      // are built.
      if (!std::isfinite(value)) return DISP_E_OVERFLOW;
      // An R4 source is written in its shortest float form. 0.1f therefore becomes 0.1, not the
      // longer digits of its double widening.
      hr = DecimalToScaledInteger(DecimalFromDouble(value, in.type() == VT_R4), 4, kMin, kMax, scaled);
      break;
    }
    case VT_BSTR: {
      DecimalNumber number;
      hr = ParseDecimal(in.str(), SymbolsForLcid(lcid), number);
      if (Succeeded(hr)) hr = DecimalToScaledInteger(number, 4, kMin, kMax, scaled);
      break;
    }
    default:
      if (!IsIntegerType(in.type()) && in.type() != VT_BOOL) return DISP_E_TYPEMISMATCH;
      // Integers and booleans are scaled by 10000 with an overflow check. For example, I8
      // 922337203685478 overflows, while 922337203685477 fits.
      if (__builtin_mul_overflow(IntegerOf(in), kCurrencyScale, &scaled)) return DISP_E_OVERFLOW;
      break;
  }
  if (Failed(hr)) return hr;
  out = Variant::Cy(Currency{scaled});
  return S_OK;
}

// -- to booleans --------------------------------------------------------------

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Only spaces and tabs count as blanks here; other whitespace stays.
std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// "#TRUE#"/"#FALSE#" exactly, the English words in any case and in every
// locale, otherwise a number in the locale (non-zero is true).
HRESULT BoolFromText(std::u16string_view text, LCID lcid, bool& out) {
  // These two forms must match exactly: case-sensitive and with no blanks around them.
  if (text == u"#TRUE#" || text == u"#FALSE#") {
    out = text == u"#TRUE#";
    return S_OK;
  }
  // The words may have surrounding blanks and any ASCII case, so " tRUE " is true.
  std::u16string_view word = TrimBlanks(text);
  if (EqualsIgnoreAsciiCase(word, u"True") || EqualsIgnoreAsciiCase(word, u"False")) {
    // After the match above, a length of 4 can only be "True".
    out = word.size() == 4;
    return S_OK;
  }
  DecimalNumber number;
  // Here the original, untrimmed text is parsed, so the blanks are left to ParseDecimal.
  HRESULT hr = ParseDecimal(text, SymbolsForLcid(lcid), number);
  if (Failed(hr)) return hr;
  // A number with no significant digits is zero and gives false; any other number gives true.
  out = !number.digits.empty();
  return S_OK;
}

HRESULT ToBool(const Variant& in, LCID lcid, Variant& out) {
  bool value = false;
  switch (in.type()) {
    case VT_EMPTY:
      break;
    case VT_R4: case VT_R8: case VT_DATE:
      value = RealOf(in) != 0.0;  // NaN is true, as on Windows
      break;
    case VT_CY:
      // Any non-zero scaled amount, even 0.0001, is true.
      value = in.cy().scaled != 0;
      break;
    case VT_BSTR: {
      HRESULT hr = BoolFromText(in.str(), lcid, value);
      if (Failed(hr)) return hr;
      break;
    }
    default:
      // VT_BOOL never reaches here, because ChangeType copies same-type values before dispatching.
      if (!IsIntegerType(in.type())) return DISP_E_TYPEMISMATCH;
      value = IntegerOf(in) != 0;
      break;
  }
  out = Variant::Bool(value);
  return S_OK;
}

// -- to text ------------------------------------------------------------------

void AppendAscii(std::u16string& out, std::string_view ascii) {
  // Widens each byte to one UTF-16 unit, so the input must be ASCII; to_chars output always is.
  for (char c : ascii) out.push_back(static_cast<char16_t>(c));
}

std::u16string IntegerText(std::int64_t value) {
  // 24 bytes hold the longest int64 text, "-9223372036854775808", which is 20 characters.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::u16string text;
  AppendAscii(text, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
  return text;
}

// Like printf's "%.*G": up to `precision` significant digits, trailing zeros
// dropped, exponent form ("1E+20", "1E-05") for very large or small values;
// no grouping, the locale's decimal separator.
std::u16string RealText(double value, int precision, const NumberSymbols& symbols) {
  // These NaN and infinity texts are produced without looking at the locale.
  if (std::isnan(value)) return u"1.#QNAN";
  if (std::isinf(value)) return value > 0 ? u"1.#INF" : u"-1.#INF";
  if (value == 0.0) return u"0";  // never "-0"
  char buffer[64];
  // Only '.' and 'e' are rewritten below. For example, 1e20 at precision 15 comes out as "1e+20"
  // and becomes "1E+20".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  std::u16string text;
  for (const char* p = buffer; p < result.ptr; ++p) {
    if (*p == '.') text += symbols.decimal;
    else if (*p == 'e') text.push_back(u'E');
    else text.push_back(static_cast<char16_t>(*p));
  }
  return text;
}

// Up to four decimals, trailing zeros dropped: 1.5 -> "1.5", 2 -> "2".
std::u16string CurrencyText(Currency value, const NumberSymbols& symbols) {
  // The magnitude is taken through unsigned negation, so the most negative amount prints without
  // overflow.
  bool negative = value.scaled < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled)
                                     : static_cast<std::uint64_t>(value.scaled);
  std::u16string text;
  if (negative) text.push_back(u'-');
  AppendAscii(text, std::to_string(magnitude / kCurrencyScale));
  unsigned fraction = static_cast<unsigned>(magnitude % kCurrencyScale);
  if (fraction != 0) {
    // Adding 10000 and dropping the leading '1' pads the fraction to four digits. For example,
    // scaled 12500 gives fraction 2500, the text "12500", the digits "2500", and finally "1.25".
    std::string digits = std::to_string(fraction + kCurrencyScale).substr(1);  // four digits
    digits.erase(digits.find_last_not_of('0') + 1);
    text += symbols.decimal;
    AppendAscii(text, digits);
  }
  return text;
}

HRESULT ToText(const Variant& in, LCID lcid, std::uint16_t flags, Variant& out) {
  switch (in.type()) {
    case VT_EMPTY:
      out = Variant::Str(u"");
      return S_OK;
    case VT_BOOL:
      // Words only on request (always English here); otherwise -1 and 0.
      if ((flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) != 0) {
        out = Variant::Str(in.boolean() != 0 ? u"True" : u"False");
      } else {
        out = Variant::Str(in.boolean() != 0 ? u"-1" : u"0");
      }
      return S_OK;
    case VT_R4:
      // R4 uses 7 significant digits and R8 uses 15. A float 0.1 therefore prints as "0.1", not as
      // its widened double's longer digits.
      out = Variant::Str(RealText(in.r4(), 7, SymbolsForLcid(lcid)));
      return S_OK;
    case VT_R8:
      out = Variant::Str(RealText(in.r8(), 15, SymbolsForLcid(lcid)));
      return S_OK;
    case VT_CY:
      out = Variant::Str(CurrencyText(in.cy(), SymbolsForLcid(lcid)));
      return S_OK;
    case VT_DATE: {
      std::u16string text;
      // A date that cannot be formatted passes its failure code through, and `out` is left alone.
      HRESULT hr = FormatDateText(in.date(), lcid, text);
      if (Failed(hr)) return hr;
      out = Variant::Str(std::move(text));
      return S_OK;
    }
    default:
      // Every integer width prints as plain decimal digits, with no grouping and no locale
      // symbols.
      if (!IsIntegerType(in.type())) return DISP_E_TYPEMISMATCH;
      out = Variant::Str(IntegerText(IntegerOf(in)));
      return S_OK;
  }
}

// Targets outside this set fail with DISP_E_BADVARTYPE before the source type is looked at.
bool IsSupportedTarget(VarType vt) {
  switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BSTR: case VT_BOOL: case VT_ERROR: case VT_DISPATCH:
      return true;
    default:
      return IsIntegerType(vt);
  }
}

}  // namespace

HRESULT ChangeType(Variant& out, const Variant& in, VarType vt, LCID lcid, std::uint16_t flags) {
  // Checked first, so even a same-type request for an unsupported type fails.
  if (!IsSupportedTarget(vt)) return DISP_E_BADVARTYPE;
  // Same-type requests copy with no range or format work. This runs before the Null, Error and
  // Dispatch test, so VT_DISPATCH to VT_DISPATCH succeeds.
  if (in.type() == vt) {
    out = in;
    return S_OK;
  }
  // Work on a separate result so that `out` (which may alias `in`) changes
  // only on success.
  Variant result;
  HRESULT hr = S_OK;
  // Any source converts to empty: `result` is already a default Variant.
  if (vt == VT_EMPTY) {
    hr = S_OK;
  } else if (vt == VT_NULL) {
    // Only an empty source converts to VT_NULL; any other source is a type mismatch.
    hr = in.type() == VT_EMPTY ? (result = Variant::Null(), S_OK) : DISP_E_TYPEMISMATCH;
  } else if (in.type() == VT_NULL || in.type() == VT_ERROR || in.type() == VT_DISPATCH ||
             vt == VT_ERROR || vt == VT_DISPATCH) {
    hr = DISP_E_TYPEMISMATCH;
  } else if (vt == VT_BSTR) {
    hr = ToText(in, lcid, flags, result);
  } else if (vt == VT_BOOL) {
    hr = ToBool(in, lcid, result);
  } else if (vt == VT_CY) {
    hr = ToCurrency(in, lcid, result);
  } else if (IsRealType(vt)) {
    hr = ToReal(in, vt, lcid, result);
  } else {
    hr = ToInteger(in, vt, lcid, result);
  }
  // On failure `out` keeps its earlier value, even when it aliases `in`.
  if (Succeeded(hr)) out = std::move(result);
  return hr;
}

HRESULT ChangeTypeInvariant(Variant& out, const Variant& in, VarType vt) {
  // Uses fixed en-US symbols whatever the user's locale. Neither boolean flag is passed, so
  // booleans still become "-1"/"0" as text.
  return ChangeType(out, in, vt, LOCALE_EN_US, VARIANT_NOVALUEPROP | VARIANT_NOUSEROVERRIDE);
}

}  // namespace tabulyx::com
