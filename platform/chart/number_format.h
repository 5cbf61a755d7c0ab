// Value axis number formats: the small spreadsheet grammar the exporters
// use ("General", "0", "0.00", each optionally followed by a quoted literal
// such as "\"%\"") and the label text of a number under such a format.
// Labels are formatted the same on every machine: C locale, rounding half
// away from zero, as a spreadsheet shows them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::chart {

struct NumberFormat {
  bool general = true;  // shortest natural text
  int decimals = 0;     // fixed decimals when not general
  std::string suffix;   // literal text written after the number

  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The most decimals a format may ask for (beyond that a double has no digits
// left to show).
inline constexpr int kMaxDecimals = 15;

// The format of `text`; empty when it is outside the grammar. "General" is
// matched without regard to case.
std::optional<NumberFormat> ParseNumberFormat(std::string_view text);

// The label of `value` (finite) under `format`.
std::string FormatNumber(double value, const NumberFormat& format);

}  // namespace tabulyx::chart
