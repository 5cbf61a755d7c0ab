#include "platform/chart/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tabulyx::chart {

std::optional<NumberFormat> ParseNumberFormat(std::string_view text) {
  NumberFormat format;
  constexpr std::string_view kGeneral = "general";
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (text.size() >= kGeneral.size() &&
      std::equal(kGeneral.begin(), kGeneral.end(), text.begin(), [&](char g, char c) { return g == lower(c); })) {
    text.remove_prefix(kGeneral.size());
  } else if (!text.empty() && text.front() == '0') {
    format.general = false;
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '.') {
      text.remove_prefix(1);
      while (!text.empty() && text.front() == '0') {
        ++format.decimals;
        text.remove_prefix(1);
      }
      if (format.decimals == 0 || format.decimals > kMaxDecimals) return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (text.empty()) return format;
  // A quoted literal, and nothing after it.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  format.suffix = std::string(text.substr(1, text.size() - 2));
  if (format.suffix.find('"') != std::string::npos) return std::nullopt;
  return format;
}

namespace {

// `value` with `decimals` fixed decimals, rounded half away from zero on the
// value as written in 15 significant digits (so 1.005 shows as 1.01, as a
// spreadsheet shows it, rather than as its binary neighbour 1.00499...).
std::string Fixed(double value, int decimals) {
  char buffer[400];
  const double scaled = value * std::pow(10.0, decimals);
  if (std::fabs(scaled) >= 1e15) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    return std::string(buffer, end);
  }
  auto end = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::general, 15).ptr;
  double decimal_scaled = scaled;
  std::from_chars(buffer, end, decimal_scaled);
  const std::int64_t units = static_cast<std::int64_t>(std::llround(std::fabs(decimal_scaled)));
  std::string digits = std::to_string(units);
  if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  // No sign on a value that rounds to zero: "-0.00" reads as a fault.
  if (units != 0 && value < 0) digits.insert(0, 1, '-');
  return digits;
}

void TrimFraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

// Spreadsheet "General": up to ten significant digits without trailing
// zeros; very large or very small magnitudes in scientific notation.
std::string General(double value) {
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e11 || magnitude < 1e-9) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 5).ptr;
    std::string text(buffer, end);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    TrimFraction(mantissa);
    return mantissa + "E" + text.substr(e + 1);
  }
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  std::string text = Fixed(value, std::max(0, 9 - exponent));
  TrimFraction(text);
  return text;
}

}  // namespace

std::string FormatNumber(double value, const NumberFormat& format) {
  std::string text = format.general ? General(value) : Fixed(value, format.decimals);
  if (text == "-0") text = "0";
  return text + format.suffix;
}

}  // namespace tabulyx::chart
