// Reads number texts with the automation grammar and rounds them exactly.
#include "platform/com/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tabulyx::com {
namespace {

// Exponents beyond this are saturated; they overflow or vanish anyway.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x202F;
}

bool IsSpaceLike(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }

bool IsApostrophe(char16_t c) { return c == u'\'' || c == 0x2019; }

int DigitValue(char16_t c, int base) {
  int value = -1;
  if (c >= u'0' && c <= u'9') value = c - u'0';
  else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
  return value < base ? value : -1;
}

// Drops leading zeros (no effect on the value) and moves trailing zeros into
// the exponent, so that equal values have one representation.
void Normalize(DecimalNumber& number) {
  std::string& d = number.digits;
  size_t first = d.find_first_not_of('0');
  if (first == std::string::npos) {
    d.clear();
    number.exponent = 0;
    number.negative = false;
    return;
  }
  size_t last = d.find_last_not_of('0');
  number.exponent += static_cast<std::int64_t>(d.size() - 1 - last);
  d = d.substr(first, last - first + 1);
}

// A cursor over the text that knows the locale's symbols.
class Scanner {
 public:
  Scanner(std::u16string_view text, const NumberSymbols& symbols) : text_(text), symbols_(symbols) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0';
  }
  void Skip(size_t count = 1) { pos_ += count; }

  bool Consume(std::u16string_view token) {
    if (token.empty() || text_.substr(pos_).substr(0, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  bool ConsumeBlank() {
    if (AtEnd() || !IsBlank(Peek())) return false;
    ++pos_;
    return true;
  }
  // ASCII signs are read in every locale besides the locale's own.
  bool ConsumeNegative() { return Consume(u"-") || Consume(symbols_.negative); }
  bool ConsumePositive() { return Consume(u"+") || Consume(symbols_.positive); }
  bool ConsumeCurrency() { return Consume(symbols_.currency); }
  bool ConsumeDecimal() { return Consume(symbols_.decimal); }

  // Space-like group separators are typed in several forms (space, no-break
  // space, narrow no-break space) and so are apostrophes; any form is taken.
  bool ConsumeGroup() {
    const std::u16string& group = symbols_.group;
    if (group.size() == 1 && !AtEnd()) {
      char16_t c = Peek();
      if ((IsSpaceLike(group[0]) && IsSpaceLike(c)) || (IsApostrophe(group[0]) && IsApostrophe(c))) {
        ++pos_;
        return true;
      }
    }
    return Consume(group);
  }

 private:
  std::u16string_view text_;
  const NumberSymbols& symbols_;
  size_t pos_ = 0;
};

// Signs, parentheses and the currency symbol around the digits.
struct Decorations {
  bool sign = false;
  bool negative = false;
  bool paren_open = false;
  bool paren_closed = false;
  bool currency = false;
};

void ReadLeading(Scanner& in, Decorations& d) {
  while (!in.AtEnd()) {
    if (in.ConsumeBlank()) continue;
    if (!d.sign && !d.paren_open) {
      if (in.ConsumeNegative()) { d.sign = d.negative = true; continue; }
      if (in.ConsumePositive()) { d.sign = true; continue; }
      if (in.Peek() == u'(') { in.Skip(); d.paren_open = d.negative = true; continue; }
    }
    if (!d.currency && in.ConsumeCurrency()) { d.currency = true; continue; }
    break;
  }
}

void ReadTrailing(Scanner& in, Decorations& d) {
  while (!in.AtEnd()) {
    if (in.ConsumeBlank()) continue;
    if (!d.sign && !d.paren_open) {
      if (in.ConsumeNegative()) { d.sign = d.negative = true; continue; }
      if (in.ConsumePositive()) { d.sign = true; continue; }
    }
    if (d.paren_open && !d.paren_closed && in.Peek() == u')') { in.Skip(); d.paren_closed = true; continue; }
    if (!d.currency && in.ConsumeCurrency()) { d.currency = true; continue; }
    break;
  }
}

// "&H…"/"&O…" after the leading part. The value takes the sign of the
// smallest of 16, 32 or 64 bits that holds it, as Basic's literals do.
HRESULT ReadRadix(Scanner& in, bool negative, DecimalNumber& number) {
  int base = (in.Peek(1) == u'H' || in.Peek(1) == u'h') ? 16 : 8;
  int shift = base == 16 ? 4 : 3;
  in.Skip(2);
  std::uint64_t value = 0;
  bool any = false;
  bool overflow = false;
  for (int digit; (digit = DigitValue(in.Peek(), base)) >= 0; in.Skip()) {  // Peek() is 0 at the end
    any = true;
    if (value >> (64 - shift) != 0) overflow = true;
    value = (value << shift) | static_cast<std::uint64_t>(digit);
  }
  if (!any) return DISP_E_TYPEMISMATCH;
  if (overflow) return DISP_E_OVERFLOW;

  std::int64_t signed_value = value <= 0xFFFF       ? static_cast<std::int16_t>(value)
                              : value <= 0xFFFFFFFF ? static_cast<std::int32_t>(value)
                                                    : static_cast<std::int64_t>(value);
  bool below_zero = signed_value < 0;
  std::uint64_t magnitude = below_zero ? 0 - static_cast<std::uint64_t>(signed_value)
                                       : static_cast<std::uint64_t>(signed_value);
  number.negative = below_zero != negative;
  number.digits = std::to_string(magnitude);
  number.exponent = 0;
  return S_OK;
}

// Integer part with group separators, fraction, exponent.
HRESULT ReadDecimal(Scanner& in, DecimalNumber& number) {
  std::int64_t fraction_digits = 0;
  bool in_fraction = false;
  while (!in.AtEnd()) {
    char16_t c = in.Peek();
    if (c >= u'0' && c <= u'9') {
      number.digits.push_back(static_cast<char>(c));
      if (in_fraction) ++fraction_digits;
      in.Skip();
      continue;
    }
    if (!in_fraction && !number.digits.empty() && in.ConsumeGroup()) continue;
    if (!in_fraction && in.ConsumeDecimal()) { in_fraction = true; continue; }
    break;
  }
  if (number.digits.empty()) return DISP_E_TYPEMISMATCH;

  std::int64_t exponent = 0;
  if (in.Peek() == u'e' || in.Peek() == u'E') {
    size_t ahead = 1;
    bool exponent_negative = false;
    if (in.Peek(1) == u'-' || in.Peek(1) == u'+') {
      exponent_negative = in.Peek(1) == u'-';
      ahead = 2;
    }
    if (in.Peek(ahead) >= u'0' && in.Peek(ahead) <= u'9') {
      in.Skip(ahead);
      while (!in.AtEnd() && in.Peek() >= u'0' && in.Peek() <= u'9') {
        if (exponent < kExponentLimit) exponent = exponent * 10 + (in.Peek() - u'0');
        in.Skip();
      }
      if (exponent_negative) exponent = -exponent;
    }
    // An "e" without digits is left for the caller to reject as junk.
  }
  number.exponent = exponent - fraction_digits;
  return S_OK;
}

}  // namespace

HRESULT ParseDecimal(std::u16string_view text, const NumberSymbols& symbols, DecimalNumber& out) {
  Scanner in(text, symbols);
  Decorations decorations;
  ReadLeading(in, decorations);

  DecimalNumber number;
  bool radix = in.Peek() == u'&' && (in.Peek(1) == u'H' || in.Peek(1) == u'h' ||
                                     in.Peek(1) == u'O' || in.Peek(1) == u'o');
  HRESULT hr = radix ? ReadRadix(in, decorations.negative, number) : ReadDecimal(in, number);
  if (hr == DISP_E_TYPEMISMATCH) return hr;
  ReadTrailing(in, decorations);
  // The grammar is checked completely before an overflow is reported.
  if (!in.AtEnd() || decorations.paren_open != decorations.paren_closed) return DISP_E_TYPEMISMATCH;
  if (Failed(hr)) return hr;

  if (!radix) number.negative = decorations.negative;
  Normalize(number);
  out = std::move(number);
  return S_OK;
}

HRESULT DecimalToDouble(const DecimalNumber& number, double& out) {
  if (number.digits.empty()) {
    out = 0.0;
    return S_OK;
  }
  // Position of the decimal point relative to the first digit: the value is
  // 0.digits × 10^point. Decide the extremes before asking for the conversion.
  std::int64_t point = number.exponent + static_cast<std::int64_t>(number.digits.size());
  if (point > 310) return DISP_E_OVERFLOW;
  if (point < -330) {
    out = 0.0;
    return S_OK;
  }
  std::string text;
  text.reserve(number.digits.size() + 24);
  if (number.negative) text.push_back('-');
  text += number.digits;
  text.push_back('e');
  text += std::to_string(number.exponent);

  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (point > 0) return DISP_E_OVERFLOW;
    value = 0.0;
  } else if (error != std::errc() || std::isinf(value)) {
    return DISP_E_OVERFLOW;
  }
  out = value;
  return S_OK;
}

HRESULT DecimalToScaledInteger(const DecimalNumber& number, int scale, std::int64_t min,
                               std::int64_t max, std::int64_t& out) {
  const std::string& d = number.digits;
  std::int64_t exponent = number.exponent + scale;
  std::int64_t whole_length = static_cast<std::int64_t>(d.size()) + exponent;
  // 20 digits already exceed every 64-bit magnitude but 2^63's neighbours.
  if (whole_length > 20) return DISP_E_OVERFLOW;

  std::uint64_t magnitude = 0;
  for (std::int64_t i = 0; i < whole_length; ++i) {
    int digit = i < static_cast<std::int64_t>(d.size()) ? d[static_cast<size_t>(i)] - '0' : 0;
    if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
        __builtin_add_overflow(magnitude, static_cast<std::uint64_t>(digit), &magnitude)) {
      return DISP_E_OVERFLOW;
    }
  }
  // Round half to even on the dropped digits; trailing zeros were removed, so
  // any digit after the first dropped one makes it more than a half.
  if (whole_length >= 0 && whole_length < static_cast<std::int64_t>(d.size())) {
    char first = d[static_cast<size_t>(whole_length)];
    bool more = whole_length + 1 < static_cast<std::int64_t>(d.size());
    bool up = first > '5' || (first == '5' && (more || (magnitude & 1u) != 0));
    if (up && __builtin_add_overflow(magnitude, 1u, &magnitude)) return DISP_E_OVERFLOW;
  }

  if (number.negative && magnitude != 0) {
    std::uint64_t limit = 0 - static_cast<std::uint64_t>(min);  // |min|, valid for INT64_MIN
    if (min > 0 || magnitude > limit) return DISP_E_OVERFLOW;
    out = static_cast<std::int64_t>(0 - magnitude);
    return S_OK;
  }
  if (magnitude > static_cast<std::uint64_t>(max) || (min > 0 && magnitude < static_cast<std::uint64_t>(min))) {
    return DISP_E_OVERFLOW;
  }
  out = static_cast<std::int64_t>(magnitude);
  return S_OK;
}

DecimalNumber DecimalFromDouble(double value, bool single) {
  char buffer[64];
  auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                       std::chars_format::scientific)
                       : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  DecimalNumber number;
  const char* p = buffer;
  if (*p == '-') {
    number.negative = true;
    ++p;
  }
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') number.digits.push_back(*p);
  }
  int exponent = 0;
  if (p < result.ptr) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, result.ptr, exponent);
  }
  // d.ddd × 10^exponent = dddd × 10^(exponent - (count - 1))
  number.exponent = exponent - static_cast<std::int64_t>(number.digits.size()) + 1;
  Normalize(number);
  return number;
}

HRESULT ParseLocaleNumber(std::u16string_view text, const NumberSymbols& symbols, double& out) {
  DecimalNumber number;
  HRESULT hr = ParseDecimal(text, symbols, number);
  return Failed(hr) ? hr : DecimalToDouble(number, out);
}

HRESULT ParseLocaleInteger(std::u16string_view text, const NumberSymbols& symbols, std::int64_t& out) {
  DecimalNumber number;
  HRESULT hr = ParseDecimal(text, symbols, number);
  if (Failed(hr)) return hr;
  return DecimalToScaledInteger(number, 0, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(), out);
}

}  // namespace tabulyx::com
