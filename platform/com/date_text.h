// Automation dates (days since 1899-12-30, time of day as the fraction) and
// their texts in a locale, read and written as Windows does.
#pragma once
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/com/variant.h"

namespace tabulyx::com {

// A calendar date and time of day (proleptic Gregorian calendar).
struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Whether `date` lies in the automation range, 100-01-01 to 9999-12-31
// 23:59:59 (NaN is outside).
bool IsValidDate(double date);

// The date value of calendar parts; negative dates (before 1899-12-30) keep
// the time as a positive fraction subtracted from the day, as automation
// does. Returns DISP_E_TYPEMISMATCH for parts that name no date or time
// (month 13, February 30, hour 24) or lie outside the range; `out` untouched.
HRESULT DateFromParts(const DateParts& parts, double& out);

// The calendar parts of a date, rounded to the second. Returns
// DISP_E_OVERFLOW when the date is outside the range; `out` untouched.
HRESULT PartsFromDate(double date, DateParts& out);

// Reads a date and/or time text leniently, as VarDateFromStr: ISO
// "2026-12-12 13:45:00", the locale's numeric order ("12/12/2026" in en-US,
// "12.12.2026" in de-DE), English month names ("Dec 12, 2026"), times with
// or without seconds and AM/PM; a time alone is a time on day 0; a day and
// month without a year take the current year; two-digit years mean
// 1930-2029. Returns S_OK or DISP_E_TYPEMISMATCH; `out` untouched on failure.
HRESULT ParseDateText(std::u16string_view text, LCID lcid, double& out);

// Writes a date as VarBstrFromDate does in the locale's short date form with
// a four-digit year and the long time form ("12/12/2026 1:45:00 PM" in en-US,
// "12.12.2026 13:45:00" in de-DE): the date alone when the time is midnight,
// the time alone on day 0. Returns S_OK or DISP_E_OVERFLOW outside the
// range; `out` untouched on failure.
HRESULT FormatDateText(double date, LCID lcid, std::u16string& out);

}  // namespace tabulyx::com
