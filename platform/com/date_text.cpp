// Reads and writes automation date texts in a locale's date order and form.
#include "platform/com/date_text.h"

#include <unicode/udat.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/locale_numbers.h"

namespace tabulyx::com {
namespace {

// Serial day numbers of the first and last automation days. IsValidDate allows one extra day
// beyond each, so the time fraction of those days still fits.
constexpr double kMinDate = -657434.0;  // 100-01-01
constexpr double kMaxDate = 2958465.0;  // 9999-12-31
constexpr std::int64_t kSecondsPerDay = 86400;

// ---------------------------------------------------------------------------
// Calendar arithmetic (days relative to 1970-01-01, proleptic Gregorian).

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so any leap day falls at the end of its year. Worked example
  // for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080-719468 gives
  // 0.
  y -= m <= 2;
  // Subtracting 399 before dividing makes negative years round toward minus infinity, which keeps
  // yoe within 0-399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Adding 719468 moves day 0 to 0000-03-01, so eras and years again begin
// in March.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The terms at 1460, 36524 and 146096 days remove the leap days of the 4-, 100- and 400-year
  // cycles before dividing by 365.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before them, so one year is added back for
  // them.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Day 0 of automation dates, 1899-12-30, counted from 1970-01-01.
const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// Expects month 1-12; DateFromParts checks the month before calling. For example, 1900 gives 28
// days in February and 2000 gives 29.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Used only when a day and month come without a year, so the year is the local calendar year at
// the time of parsing.
int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// ---------------------------------------------------------------------------
// The locale's date and time layout, taken from its ICU patterns.

enum class DateOrder { kMdy, kDmy, kYmd };

// The defaults are the en-US form: month first, '/' separators, no zero padding, a 12-hour clock
// and an unpadded hour.
struct DateLayout {
  DateOrder order = DateOrder::kMdy;
  char16_t separator = u'/';
  bool pad_day_month = false;
  bool hour24 = false;
  bool pad_hour = false;
};

// A style of UDAT_NONE leaves out that half of the pattern. Any ICU failure, or a pattern longer
// than 128 units, returns empty, and the caller then keeps the default layout.
std::u16string IcuPattern(const char* locale, UDateFormatStyle time_style, UDateFormatStyle date_style) {
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* format = udat_open(time_style, date_style, locale, nullptr, 0, nullptr, 0, &status);
  if (U_FAILURE(status) || format == nullptr) {
    if (format != nullptr) udat_close(format);
    return {};
  }
  UChar buffer[128];
  int32_t length = udat_toPattern(format, false, buffer, 128, &status);
  udat_close(format);
  if (U_FAILURE(status) || length <= 0 || length > 128) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

// The pattern letters outside quoted literals.
std::u16string PatternLetters(const std::u16string& pattern, char16_t* first_separator) {
  std::u16string letters;
  bool quoted = false;
  for (char16_t c : pattern) {
    if (c == u'\'') { quoted = !quoted; continue; }
    if (quoted) continue;
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (letter) letters.push_back(c);
    else if (first_separator != nullptr && *first_separator == 0 && !letters.empty() && c != u' ' && c != 0x00A0) {
      *first_separator = c;
    }
  }
  return letters;
}

// The order comes from letter positions: y before M gives kYmd, otherwise d before M gives kDmy,
// otherwise kMdy. Example: "M/d/yy" gives kMdy. When any of d, M or y is missing, the date fields
// keep their defaults. A single "dd" or "MM" pads both day and month.
DateLayout LayoutFromIcu(const std::string& locale) {
  DateLayout layout;
  char16_t separator = 0;
  std::u16string date = PatternLetters(IcuPattern(locale.c_str(), UDAT_NONE, UDAT_SHORT), &separator);
  size_t d = date.find(u'd'), m = date.find(u'M'), y = date.find(u'y');
  if (d != std::u16string::npos && m != std::u16string::npos && y != std::u16string::npos) {
    layout.order = y < m ? DateOrder::kYmd : d < m ? DateOrder::kDmy : DateOrder::kMdy;
    if (separator != 0) layout.separator = separator;
    layout.pad_day_month = date.find(u"dd") != std::u16string::npos || date.find(u"MM") != std::u16string::npos;
  }
  std::u16string time = PatternLetters(IcuPattern(locale.c_str(), UDAT_MEDIUM, UDAT_NONE), nullptr);
  // H or k in the time pattern means a 24-hour clock. Example: "h:mm:ss a" stays 12-hour with an
  // unpadded hour.
  layout.hour24 = time.find_first_of(u"Hk") != std::u16string::npos;
  layout.pad_hour = time.find(u"HH") != std::u16string::npos || time.find(u"hh") != std::u16string::npos;
  return layout;
}

// en-US and the invariant locale share the static default and never call ICU. Other LCIDs are
// built once under the mutex and cached. The thread-local pointer lets repeated lookups of the
// same LCID skip the lock. It stays valid because inserting into an unordered_map does not move
// existing elements, and the map is never destroyed.
const DateLayout& LayoutForLcid(LCID lcid) {
  static const DateLayout en_us;  // M/d/yyyy h:mm:ss AM
  lcid = ResolveLcid(lcid);
  if (lcid == LOCALE_EN_US || lcid == LOCALE_INVARIANT) return en_us;

  thread_local LCID last_lcid = LOCALE_EN_US;
  thread_local const DateLayout* last = nullptr;
  if (last != nullptr && last_lcid == lcid) return *last;

  static std::mutex mutex;
  static auto* cache = new std::unordered_map<LCID, DateLayout>();  // never freed, see SymbolsForLcid
  std::lock_guard<std::mutex> lock(mutex);
  auto found = cache->find(lcid);
  if (found == cache->end()) found = cache->emplace(lcid, LayoutFromIcu(IcuLocaleName(lcid))).first;
  last_lcid = lcid;
  last = &found->second;
  return found->second;
}

// ---------------------------------------------------------------------------
// Reading: the text is cut into numbers, words and separators first.

struct Token {
  // A word token has value 1-12 for a month, 0 for a weekday, and kAm or kPm for a marker. A
  // number token keeps its digit count and first digit for year detection and for rounding
  // fractions of a second.
  enum Kind { kNumber, kWord, kSeparator } kind;
  int value = 0;        // number value, or month 1-12 / 13 AM / 14 PM / 0 weekday for words
  int digit_count = 0;  // of a number
  int first_digit = 0;  // of a number
  char16_t separator = 0;
};

// These values lie above every month number, so a single test of value >= kAm tells markers apart
// from months and weekdays.
constexpr int kAm = 13;
constexpr int kPm = 14;

// English month and weekday names, whole or abbreviated to three letters,
// and the AM/PM markers. -1 for any other word.
int WordValue(const std::u16string& word) {
  // A month matches its whole name or its first three letters, plus "sept". So "mar" and "march"
  // both give 3, but "marc" gives -1.
  static constexpr const char16_t* kMonths[] = {u"january", u"february", u"march",     u"april",
                                                u"may",     u"june",     u"july",      u"august",
                                                u"september", u"october", u"november", u"december"};
  static constexpr const char16_t* kDays[] = {u"sunday", u"monday", u"tuesday", u"wednesday",
                                              u"thursday", u"friday", u"saturday"};
  std::u16string w;
  // Only ASCII is folded, so words with other letters never match and make the parse fail.
  for (char16_t c : word) w.push_back(AsciiLower(c));
  if (w == u"am" || w == u"a") return kAm;
  if (w == u"pm" || w == u"p") return kPm;
  if (w == u"sept") return 9;
  for (int i = 0; i < 12; ++i) {
    std::u16string_view name = kMonths[i];
    if (w == name || (w.size() == 3 && name.substr(0, 3) == w)) return i + 1;
  }
  for (const char16_t* day : kDays) {
    std::u16string_view name = day;
    if (w == name || (w.size() == 3 && name.substr(0, 3) == w)) return 0;
  }
  return -1;
}

// Digits are accumulated until the value reaches 100,000,000 and are then dropped, so the int
// cannot overflow while digit_count still counts every digit. The oversized value fails the range
// checks later. An unknown word or any character outside the listed separators and blanks rejects
// the whole text.
bool Tokenize(std::u16string_view text, std::vector<Token>& tokens) {
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      Token t{Token::kNumber};
      t.first_digit = c - u'0';
      for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (t.value < 100'000'000) t.value = t.value * 10 + (text[i] - u'0');
        ++t.digit_count;
      }
      tokens.push_back(t);
    } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
      size_t start = i;
      while (i < text.size() && ((text[i] >= u'a' && text[i] <= u'z') || (text[i] >= u'A' && text[i] <= u'Z'))) ++i;
      std::u16string word(text.substr(start, i - start));
      // ISO's "T" between date and time reads as a blank.
      if (word == u"T" || word == u"t") continue;
      Token t{Token::kWord};
      t.value = WordValue(word);
      if (t.value < 0) return false;
      tokens.push_back(t);
    } else if (c == u'/' || c == u'-' || c == u'.' || c == u':') {
      Token t{Token::kSeparator};
      t.separator = c;
      tokens.push_back(t);
      ++i;
    } else if (c == u' ' || c == u'\t' || c == u',' || c == 0x00A0 || c == 0x202F) {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

struct DateNumber {
  int value;
  int digit_count;
  // Three or more digits, or a value above 31, cannot be a day or month. So "05" and "31" are not
  // year-like, while "45" and "2026" are.
  bool YearLike() const { return digit_count >= 3 || value > 31; }
};

int ExpandYear(const DateNumber& year) {
  // Two-digit years 00-29 map to 2000-2029 and 30-99 map to 1930-1999: "29" gives 2029 and "30"
  // gives 1930. Three digits stay as written, so "099" is 99, which DateFromParts then rejects.
  if (year.digit_count <= 2) return year.value < 30 ? 2000 + year.value : 1900 + year.value;
  return year.value;
}

// Orders the numbers of the date part into year, month and day.
bool ResolveDate(const std::vector<DateNumber>& numbers, int month_name, DateOrder order, DateParts& parts) {
  DateNumber year{0, 0};
  int month = 0, day = 0;
  bool have_year = true;
  // With a month name, the year-like number is the year; if neither is year-like, the second is.
  // Example: "Dec 12, 2026" gives day 12, year 2026. A single year-like number gives day 1, and a
  // single small number is the day of the current year.
  if (month_name != 0) {
    month = month_name;
    if (numbers.size() == 2) {
      bool first_is_year = numbers[0].YearLike();
      year = numbers[first_is_year ? 0 : 1];
      day = numbers[first_is_year ? 1 : 0].value;
    } else if (numbers.size() == 1) {
      if (numbers[0].YearLike()) {
        year = numbers[0];
        day = 1;
      } else {
        day = numbers[0].value;
        have_year = false;
      }
    } else {
      return false;
    }
  } else if (numbers.size() == 3) {
    const DateNumber &a = numbers[0], &b = numbers[1], &c = numbers[2];
    // A leading year-like number always means year-month-day. A kYmd locale also reads that way
    // unless the last number is year-like.
    if (a.YearLike() || (order == DateOrder::kYmd && !c.YearLike())) {
      year = a, month = b.value, day = c.value;
    } else if (order == DateOrder::kDmy) {
      day = a.value, month = b.value, year = c;
    } else {
      month = a.value, day = b.value, year = c;
    }
  } else if (numbers.size() == 2) {
    const DateNumber &a = numbers[0], &b = numbers[1];
    if (a.YearLike()) {
      year = a, month = b.value, day = 1;
    } else if (b.YearLike()) {
      month = a.value, year = b, day = 1;
    } else {
      if (order == DateOrder::kDmy) day = a.value, month = b.value;
      else month = a.value, day = b.value;
      have_year = false;
    }
  } else {
    return false;
  }
  // A day and month in the wrong order for the locale are taken the other
  // way round when only that reading names a date.
  if (month_name == 0 && month > 12 && day >= 1 && day <= 12) std::swap(month, day);
  parts.year = have_year ? ExpandYear(year) : CurrentYear();
  parts.month = month;
  parts.day = day;
  return true;
}

HRESULT ParseTokens(const std::vector<Token>& tokens, const DateLayout& layout, double& out) {
  std::vector<DateNumber> numbers;
  int month_name = 0;
  bool have_time = false;
  DateParts parts;
  auto is = [&](size_t i, Token::Kind kind) { return i < tokens.size() && tokens[i].kind == kind; };
  auto is_separator = [&](size_t i, char16_t c) { return is(i, Token::kSeparator) && tokens[i].separator == c; };

  // A number followed by ':' or by AM/PM starts the one allowed time. Minutes must follow a colon.
  // Seconds and a fraction are optional, and `i` skips every token the time consumes.
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::kNumber && (is_separator(i + 1, u':') ||
                                     (is(i + 1, Token::kWord) && tokens[i + 1].value >= kAm))) {
      // A time: h[:mm[:ss[.fff]]] [AM|PM]
      if (have_time) return DISP_E_TYPEMISMATCH;
      have_time = true;
      parts.hour = t.value;
      parts.minute = parts.second = 0;
      bool round_up = false;
      if (is_separator(i + 1, u':')) {
        if (!is(i + 2, Token::kNumber)) return DISP_E_TYPEMISMATCH;
        parts.minute = tokens[i + 2].value;
        i += 2;
        if (is_separator(i + 1, u':')) {
          if (!is(i + 2, Token::kNumber)) return DISP_E_TYPEMISMATCH;
          parts.second = tokens[i + 2].value;
          i += 2;
          if (is_separator(i + 1, u'.') && is(i + 2, Token::kNumber)) {
            // Fractions of a second round to the nearest second.
            round_up = tokens[i + 2].first_digit >= 5;
            i += 2;
          }
        }
      }
      if (is(i + 1, Token::kWord) && tokens[i + 1].value >= kAm) {
        bool pm = tokens[i + 1].value == kPm;
        if (parts.hour > 12) return DISP_E_TYPEMISMATCH;
        // The 12-hour conversion turns 12 AM into 0, 12 PM into 12 and 1 PM into 13. Hours above
        // 12 cannot take a marker.
        if (parts.hour == 12) parts.hour = 0;
        if (pm) parts.hour += 12;
        ++i;
      }
      // Rounding carries upward, so 10:59:59.6 becomes 11:00:00. It runs after AM/PM, so
      // 11:59:59.5 PM reaches hour 24 and is rejected.
      if (round_up && ++parts.second == 60) {
        parts.second = 0;
        if (++parts.minute == 60) parts.minute = 0, ++parts.hour;
        if (parts.hour > 23) return DISP_E_TYPEMISMATCH;
      }
    } else if (t.kind == Token::kNumber) {
      // A fourth date number cannot be placed and fails the parse.
      if (numbers.size() == 3) return DISP_E_TYPEMISMATCH;
      numbers.push_back({t.value, t.digit_count});
    } else if (t.kind == Token::kWord) {
      if (t.value >= kAm) return DISP_E_TYPEMISMATCH;  // AM/PM without a time
      if (t.value == 0) continue;                      // weekday names say nothing
      if (month_name != 0) return DISP_E_TYPEMISMATCH;
      month_name = t.value;
    } else {
      // Date separators sit between two parts of the date.
      bool between = i > 0 && tokens[i - 1].kind != Token::kSeparator && i + 1 < tokens.size() &&
                     tokens[i + 1].kind != Token::kSeparator;
      // Separators may differ from each other, as in "12/12-2026", but each must stand between two
      // non-separator tokens.
      if (t.separator == u':' || !between) return DISP_E_TYPEMISMATCH;
    }
  }

  // A time alone keeps the DateParts defaults of 1899-12-30, so "6:00 PM" gives 0.75.
  if (numbers.empty() && month_name == 0) {
    if (!have_time) return DISP_E_TYPEMISMATCH;
  } else if (!ResolveDate(numbers, month_name, layout.order, parts)) {
    return DISP_E_TYPEMISMATCH;
  }
  return DateFromParts(parts, out);
}

// ---------------------------------------------------------------------------
// Writing.

void AppendNumber(std::u16string& out, int value, int width) {
  // Pads with zeros up to `width` and never truncates, so year 100 prints as "0100".
  std::string digits = std::to_string(value);
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out.push_back(u'0');
  for (char c : digits) out.push_back(static_cast<char16_t>(c));
}

// Example: a de-DE layout (kDmy, '.', padded) prints "12.12.2026", while en-US prints 2026-03-05
// as "3/5/2026".
void AppendDate(std::u16string& out, const DateParts& p, const DateLayout& layout) {
  int width = layout.pad_day_month ? 2 : 1;
  auto field = [&](char which) {
    if (which == 'y') AppendNumber(out, p.year, 4);
    else AppendNumber(out, which == 'm' ? p.month : p.day, width);
  };
  const char* order = layout.order == DateOrder::kMdy ? "mdy" : layout.order == DateOrder::kDmy ? "dmy" : "ymd";
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out.push_back(layout.separator);
    field(order[i]);
  }
}

void AppendTime(std::u16string& out, const DateParts& p, const DateLayout& layout) {
  int hour = p.hour;
  // In the 12-hour form, hour 0 prints as 12 AM and hour 13 as 1 PM. Minutes and seconds are
  // always two digits.
  if (!layout.hour24) hour = hour % 12 == 0 ? 12 : hour % 12;
  AppendNumber(out, hour, layout.pad_hour ? 2 : 1);
  out.push_back(u':');
  AppendNumber(out, p.minute, 2);
  out.push_back(u':');
  AppendNumber(out, p.second, 2);
  if (!layout.hour24) out += p.hour < 12 ? u" AM" : u" PM";
}

}  // namespace

// Comparisons with NaN are false, so NaN is never valid.
bool IsValidDate(double date) { return date > kMinDate - 1.0 && date < kMaxDate + 1.0; }

HRESULT DateFromParts(const DateParts& p, double& out) {
  // The month is checked before DaysInMonth, which indexes its table by month.
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
      p.minute > 59 || p.second < 0 || p.second > 59) {
    return DISP_E_TYPEMISMATCH;
  }
  std::int64_t serial = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kEpochDays;
  double time = static_cast<double>(p.hour * 3600 + p.minute * 60 + p.second) / kSecondsPerDay;
  // Before day 0 the time is subtracted: 1899-12-29 06:00 gives -1 - 0.25 = -1.25. Example for a
  // later date: 2026-12-12 13:45 gives the serial day plus 49500/86400, about 0.5729.
  out = serial >= 0 ? static_cast<double>(serial) + time : static_cast<double>(serial) - time;
  return S_OK;
}

HRESULT PartsFromDate(double date, DateParts& out) {
  if (!IsValidDate(date)) return DISP_E_OVERFLOW;
  // Truncating toward zero mirrors DateFromParts: -1.25 gives day -1 and fraction 0.25, which is
  // 1899-12-29 06:00.
  double whole = std::trunc(date);
  std::int64_t serial = static_cast<std::int64_t>(whole);
  std::int64_t seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    // Rounding reached the next midnight; the last second of 9999 stays put.
    if (serial + 1 > static_cast<std::int64_t>(kMaxDate)) seconds = kSecondsPerDay - 1;
    else seconds = 0, ++serial;
  }
  DateParts parts;
  CivilFromDays(serial + kEpochDays, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  out = parts;
  return S_OK;
}

// Blank text produces no tokens and fails, just like unreadable text.
HRESULT ParseDateText(std::u16string_view text, LCID lcid, double& out) {
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens) || tokens.empty()) return DISP_E_TYPEMISMATCH;
  return ParseTokens(tokens, LayoutForLcid(lcid), out);
}

HRESULT FormatDateText(double date, LCID lcid, std::u16string& out) {
  DateParts parts;
  HRESULT hr = PartsFromDate(date, parts);
  if (Failed(hr)) return hr;
  const DateLayout& layout = LayoutForLcid(lcid);
  // On day 0 the date is left out and the time is always written, so midnight of day 0 prints
  // "12:00:00 AM" in en-US. On any other day, midnight prints the date alone.
  bool day_zero = parts.year == 1899 && parts.month == 12 && parts.day == 30;
  bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
  std::u16string text;
  if (!day_zero) AppendDate(text, parts, layout);
  if (day_zero || !midnight) {
    if (!text.empty()) text.push_back(u' ');
    AppendTime(text, parts, layout);
  }
  out = std::move(text);
  return S_OK;
}

}  // namespace tabulyx::com
