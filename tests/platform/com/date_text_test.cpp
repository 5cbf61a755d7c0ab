// Tests of date texts: reading in a locale's order, writing as Windows does.
#include "platform/com/date_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/com/bstr.h"

namespace tabulyx::com {
namespace {

// Checks date text against fixed serial day numbers. ParseDateText reads a string in a locale's
// order and must leave its output untouched on failure. FormatDateText writes a serial as a date,
// a time or both, and refuses values outside the range. PartsFromDate and DateFromParts must undo
// each other on both sides of day zero. Each row names the locale, the input and the expected
// result.
constexpr double kDec12 = 46368.0;                  // 2026-12-12
// 13/24 of a day for the hour plus 45/1440 for the minutes, about 0.5729167; the fraction of a
// serial is the time of day.
constexpr double kQuarterTo2 = 13.0 / 24 + 45.0 / 1440;  // 13:45

struct ParseCase {
  LCID lcid;
  const char* text;
  HRESULT hr;
  double value;
};

TEST(ParseDateText, ReadsIsoLocaleAndWordedForms) {
  const ParseCase cases[] = {
      {1033, "2026-12-12", S_OK, kDec12},
      {1033, "2026-12-12 13:45:00", S_OK, kDec12 + kQuarterTo2},
      {1033, "2026-12-12T13:45", S_OK, kDec12 + kQuarterTo2},
      {1033, "12/12/2026", S_OK, kDec12},
      {1033, "3/5/2026", S_OK, 46086},  // March 5th in en-US
      {1033, "12/12/2026 1:45:00 PM", S_OK, kDec12 + kQuarterTo2},
      {1033, "12/12/2026 1:45 pm", S_OK, kDec12 + kQuarterTo2},
      {1033, "12/12/2026 12:00:00 AM", S_OK, kDec12},
      {1033, "Dec 12, 2026", S_OK, kDec12},
      {1033, "Saturday, December 12, 2026", S_OK, kDec12},
      {1033, "12 Dec 2026", S_OK, kDec12},
      {1033, "13:45", S_OK, kQuarterTo2},
      {1033, "1:45:00 PM", S_OK, kQuarterTo2},
      {1033, "1 PM", S_OK, 13.0 / 24},
      {1033, "13:44:59.5", S_OK, kQuarterTo2},
      {1033, "13/5/2026", S_OK, 46155},  // no month 13: read as day 13, May
      {1033, "6/1/30", S_OK, 11110},     // two-digit years: 1930-2029
      {1033, "6/1/29", S_OK, 47270},
      {1033, "1/1/100", S_OK, -657434},
      {1033, "12/31/9999", S_OK, 2958465},
      {1031, "5.3.2026", S_OK, 46086},  // 5th March in de-DE
      {1031, "12.12.2026 13:45:00", S_OK, kDec12 + kQuarterTo2},
      {1041, "2026/3/5", S_OK, 46086},
      {1033, "", DISP_E_TYPEMISMATCH, 0},
      {1033, "abc", DISP_E_TYPEMISMATCH, 0},
      {1033, "2026", DISP_E_TYPEMISMATCH, 0},
      {1033, "45000.5", DISP_E_TYPEMISMATCH, 0},
      {1033, "2/30/2026", DISP_E_TYPEMISMATCH, 0},
      {1033, "13/13/2026", DISP_E_TYPEMISMATCH, 0},
      {1033, "12/12/2026 25:00", DISP_E_TYPEMISMATCH, 0},
      {1033, "12/12/2026 13:45 PM", DISP_E_TYPEMISMATCH, 0},
      {1033, "12//12/2026", DISP_E_TYPEMISMATCH, 0},
      {1033, "-12/12/2026", DISP_E_TYPEMISMATCH, 0},
      {1033, "1/2/3/4", DISP_E_TYPEMISMATCH, 0},
      {1033, "PM", DISP_E_TYPEMISMATCH, 0},
      {1033, "1:45 13:45", DISP_E_TYPEMISMATCH, 0},
      {1033, "12/12/2026 #", DISP_E_TYPEMISMATCH, 0},
      {1033, "1/1/99999", DISP_E_TYPEMISMATCH, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.lcid) + " \"" + c.text + "\"");
    // -7.0 is a sentinel: a failed parse must not write to out, which the else branch checks.
    double out = -7.0;
    EXPECT_EQ(ParseDateText(Widen(c.text), c.lcid, out), c.hr);
    // A tolerance of 1e-9 day is under a tenth of a millisecond, so "13:44:59.5" passes only
    // because its half second rounds up to 13:45.
    if (Succeeded(c.hr)) EXPECT_NEAR(out, c.value, 1e-9);
    else EXPECT_EQ(out, -7.0);
  }
}

struct FormatCase {
  LCID lcid;
  double date;
  const char16_t* text;
};

TEST(FormatDateText, WritesDateTimeOrBoth) {
  // Serial 0 is midnight of 12/30/1899, so a time alone prints with no date. -1.25 is day -1 with
  // a quarter day added, giving 12/29/1899 6:00 AM. kDec12 + 0.99999999 is 86399.999 seconds,
  // which rounds up into the next day and prints without a time.
  const FormatCase cases[] = {
      {1033, kDec12, u"12/12/2026"},
      {1033, kDec12 + kQuarterTo2, u"12/12/2026 1:45:00 PM"},
      {1033, kQuarterTo2, u"1:45:00 PM"},
      {1033, 0.0, u"12:00:00 AM"},
      {1033, 46086, u"3/5/2026"},
      {1033, 46086 + 0.5, u"3/5/2026 12:00:00 PM"},
      {1033, -1.25, u"12/29/1899 6:00:00 AM"},
      {1033, kDec12 + 0.99999999, u"12/13/2026"},  // rounds to the next midnight
      {1033, 2958465.99999999, u"12/31/9999 11:59:59 PM"},
      {1031, 46086, u"05.03.2026"},
      {1031, kDec12 + kQuarterTo2, u"12.12.2026 13:45:00"},
      {0x7F, kDec12, u"12/12/2026"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.lcid) + " " + std::to_string(c.date));
    std::u16string out;
    ASSERT_EQ(FormatDateText(c.date, c.lcid, out), S_OK);
    EXPECT_EQ(Narrow(out), Narrow(c.text));
  }
}

TEST(FormatDateText, RejectsDatesOutsideTheRange) {
  // Valid serials run from -657434 (1/1/100) to 2958465 (12/31/9999), so one day past either end
  // fails, and so does NaN.
  for (double date : {-657435.0, 2958466.0, std::numeric_limits<double>::quiet_NaN()}) {
    std::u16string out = u"untouched";
    EXPECT_EQ(FormatDateText(date, LOCALE_EN_US, out), DISP_E_OVERFLOW);
    EXPECT_EQ(out, u"untouched");
  }
}

TEST(DateParts, RoundTripAcrossDayZero) {
  // Values on both sides of zero and at both ends of the range must come back within 1e-9 after
  // splitting into parts and joining again.
  for (double date : {-657434.0, -1.25, 0.0, 0.5, kDec12 + kQuarterTo2, 2958465.5}) {
    DateParts parts;
    ASSERT_EQ(PartsFromDate(date, parts), S_OK);
    double back = 0;
    ASSERT_EQ(DateFromParts(parts, back), S_OK);
    EXPECT_NEAR(back, date, 1e-9);
  }
  double out = 1;
  // 2026 is not a leap year, so February 29 is refused, while the same day in 2024 is accepted.
  EXPECT_EQ(DateFromParts({2026, 2, 29, 0, 0, 0}, out), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(DateFromParts({2024, 2, 29, 0, 0, 0}, out), S_OK);
}

}  // namespace
}  // namespace tabulyx::com
