// Value axis number formats: the grammar accepted and the label texts.
#include <gtest/gtest.h>

#include "platform/chart/number_format.h"

namespace tabulyx::chart {
namespace {

// Accepted forms are "General" in any letter case, or a 0 with an optional point and 1 to 15
// zeros, each optionally followed by one quoted suffix. Refused are a bare point, a 16th decimal,
// grouping, an unquoted %, an unclosed or extra quote, a second leading zero and text running on
// after "General".
TEST(NumberFormatTest, ParsesTheGrammarAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<NumberFormat> expected;
  } cases[] = {
      {"General", NumberFormat{true, 0, ""}},
      {"general", NumberFormat{true, 0, ""}},
      {"0", NumberFormat{false, 0, ""}},
      {"0.00", NumberFormat{false, 2, ""}},
      {"0\"%\"", NumberFormat{false, 0, "%"}},
      {"0.0\"%\"", NumberFormat{false, 1, "%"}},
      {"general\"%\"", NumberFormat{true, 0, "%"}},
      {"0.000000000000000", NumberFormat{false, 15, ""}},
      {"0\" pts\"", NumberFormat{false, 0, " pts"}},
      {"", std::nullopt},
      {"0.", std::nullopt},
      {"0.0000000000000000", std::nullopt},  // 16 decimals
      {"#,##0", std::nullopt},
      {"0%", std::nullopt},
      {"0\"%", std::nullopt},
      {"0\"a\"b\"", std::nullopt},
      {"00", std::nullopt},
      {"Generally", std::nullopt},
  };
  // Whole parsed formats are compared, so the general flag, the decimal count and the suffix must
  // all match.
  for (const auto& c : cases) EXPECT_EQ(ParseNumberFormat(c.text), c.expected) << c.text;
}

// Halves round away from zero (2.5 to 3, -2.5 to -3), and 1.005 gives 1.01 although its double
// lies just below 1.005. A result that rounds to zero prints without a minus sign. General shows
// 1/3 with ten digits but 123456789012 in exponent form with six.
TEST(NumberFormatTest, LabelsRoundHalfAwayFromZeroInTheCLocale) {
  struct Case {
    const char* format;
    double value;
    const char* label;
  } cases[] = {
      {"General", 0, "0"},
      {"General", 20, "20"},
      {"General", 0.1 + 0.2, "0.3"},
      {"General", -2.5, "-2.5"},
      {"General", 1234567.891, "1234567.891"},
      {"General", 123456789012.0, "1.23457E+11"},
      {"General", 0.00000000012, "1.2E-10"},
      {"General", 1.0 / 3, "0.3333333333"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.4, "0"},
      {"0", -0.4, "0"},
      {"0", 1e20, "100000000000000000000"},
      {"0.00", 1.005, "1.01"},
      {"0.00", -1234.5678, "-1234.57"},
      {"0.00", 0, "0.00"},
      {"0.00", -0.001, "0.00"},
      {"0\"%\"", 45, "45%"},
      {"0.0\"%\"", 12.25, "12.3%"},
      {"0.0\"%\"", -7.75, "-7.8%"},
      {"General\"%\"", 37.5, "37.5%"},
  };
  for (const auto& c : cases) {
    const auto format = ParseNumberFormat(c.format);
    ASSERT_TRUE(format) << c.format;
    EXPECT_EQ(FormatNumber(c.value, *format), c.label) << c.format << " " << c.value;
  }
}

}  // namespace
}  // namespace tabulyx::chart
