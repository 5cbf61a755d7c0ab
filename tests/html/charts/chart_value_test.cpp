// Cell value texts as chart numbers.
#include "html/charts/chart_value.h"

#include <gtest/gtest.h>

#include "html/charts/chart_base.h"

namespace tabulyx::html {
namespace {

// Each case reads the text under a locale id. Under 0 and 1033 a dot is the decimal point. Under
// 1031 the comma is the decimal point and a dot groups digits, so "12.5" reads as 125. A number is
// still read with leading spaces, a trailing "%" or trailing letters, as in " -3e2x" giving -300;
// text with no number gives 0.
TEST(ChartValueTest, ReadsPlainAndLocaleNumbers) {
  struct Case {
    const char* text;
    std::uint32_t locale;
    double expected;
  } cases[] = {
      {"", 0, 0},          {"12.5", 0, 12.5},       {" -3e2x", 0, -300},   {"45%", 0, 45},
      {"abc", 0, 0},       {"+7", 0, 7},            {"45%", 1033, 45},     {"1,234.5", 1033, 1234.5},
      {"45,5", 1031, 45.5}, {"45,5 %", 1031, 45.5}, {"1.234,5", 1031, 1234.5},
      {"12.5", 1031, 125},  // a group separator in German
      {"n/a", 1033, 0},     // neither reading: 0
      {"", 1031, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ChartValue(c.text, c.locale), c.expected) << c.text << " " << c.locale;
}

TEST(ChartValueTest, NumberFormatsFollowDecimalsAndPercent) {
  struct Case {
    bool percent;
    std::int32_t decimals;
    const char16_t* format;
  } cases[] = {{false, -1, u"General"}, {false, 0, u"0"}, {false, 2, u"0.00"},
               {true, -1, u"General\"%\""}, {true, 1, u"0.0\"%\""}};
  // A negative decimals count gives "General", otherwise "0" with that many decimal places, and
  // percent appends a quoted "%" literal.
  for (const Case& c : cases) EXPECT_EQ(CChartBase::NumberFormat(c.percent, c.decimals), c.format);
}

}  // namespace
}  // namespace tabulyx::html
