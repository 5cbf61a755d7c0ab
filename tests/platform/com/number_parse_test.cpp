// Tests of the locale number grammar, its exact rounding and the locale symbols.
#include "platform/com/number_parse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/locale_numbers.h"

namespace tabulyx::com {
namespace {

// Checks number reading against tables of locale, text and expected result. ParseLocaleNumber
// yields a double and ParseLocaleInteger an exact 64-bit integer rounded half to even.
// ParseDecimal with DecimalToScaledInteger gives a range-checked scaled integer. All of them use
// the NumberSymbols that SymbolsForLcid returns for a locale, and a failure must leave the output
// holding its sentinel. The last tests set environment variables through EnvOverride to show how
// ResolveLcid maps the default locale ids to the process locale, and how SymbolsForLcid caches its
// results and falls back to en-US.
struct DoubleCase {
  LCID lcid;
  const char* text;  // UTF-8
  HRESULT hr;
  double value;      // when hr is S_OK
};

TEST(ParseLocaleNumber, ReadsTheStandardGrammar) {
  const DoubleCase cases[] = {
      {1033, "44", S_OK, 44},
      {1033, "-44.25", S_OK, -44.25},
      {1033, " \t12 \t", S_OK, 12},
      {1033, "1,000", S_OK, 1000},
      {1033, "1,0,0", S_OK, 100},  // group sizes are not checked
      {1033, "1,234.5", S_OK, 1234.5},
      {1033, ".5", S_OK, 0.5},
      {1033, "5.", S_OK, 5},
      {1033, "$5", S_OK, 5},
      {1033, "5$", S_OK, 5},
      {1033, "-$5", S_OK, -5},
      {1033, "$-5", S_OK, -5},
      {1033, "(5)", S_OK, -5},
      {1033, "($5.5)", S_OK, -5.5},
      {1033, "5-", S_OK, -5},
      {1033, "+5", S_OK, 5},
      {1033, "1e3", S_OK, 1000},
      {1033, "1.5E-2", S_OK, 0.015},
      {1033, "&H10", S_OK, 16},
      {1033, "&hff", S_OK, 255},
      {1033, "&O17", S_OK, 15},
      {1033, "-&H10", S_OK, -16},
      {1033, "0100", S_OK, 100},  // a leading zero is not octal
      {1033, "0.1", S_OK, 0.1},
      {1033, "1e-400", S_OK, 0},
      {1033, "", DISP_E_TYPEMISMATCH, 0},
      {1033, "   ", DISP_E_TYPEMISMATCH, 0},
      {1033, "abc", DISP_E_TYPEMISMATCH, 0},
      {1033, "12abc", DISP_E_TYPEMISMATCH, 0},
      {1033, "45%", DISP_E_TYPEMISMATCH, 0},
      {1033, "True", DISP_E_TYPEMISMATCH, 0},
      {1033, "0x10", DISP_E_TYPEMISMATCH, 0},
      {1033, "&H", DISP_E_TYPEMISMATCH, 0},
      {1033, "&O8", DISP_E_TYPEMISMATCH, 0},
      {1033, "&H1.5", DISP_E_TYPEMISMATCH, 0},
      {1033, "(5", DISP_E_TYPEMISMATCH, 0},
      {1033, "5)", DISP_E_TYPEMISMATCH, 0},
      {1033, "(-5)", DISP_E_TYPEMISMATCH, 0},
      {1033, "-5-", DISP_E_TYPEMISMATCH, 0},
      {1033, "--5", DISP_E_TYPEMISMATCH, 0},
      {1033, "$$5", DISP_E_TYPEMISMATCH, 0},
      {1033, "1.2.3", DISP_E_TYPEMISMATCH, 0},
      {1033, ",5", DISP_E_TYPEMISMATCH, 0},
      {1033, "1e", DISP_E_TYPEMISMATCH, 0},
      {1033, "1e+", DISP_E_TYPEMISMATCH, 0},
      {1033, ".", DISP_E_TYPEMISMATCH, 0},
      {1033, "-", DISP_E_TYPEMISMATCH, 0},
      {1033, "1.5e3.2", DISP_E_TYPEMISMATCH, 0},
      {1033, "1e400", DISP_E_OVERFLOW, 0},
      {1033, "&H10000000000000000", DISP_E_OVERFLOW, 0},
      {1033, "&H10000000000000000x", DISP_E_TYPEMISMATCH, 0},
      // Locales with other separators and symbols.
      {1031, "1.234,5", S_OK, 1234.5},
      {1031, "1,5", S_OK, 1.5},
      {1031, "-3,25", S_OK, -3.25},
      {1031, "1.5", S_OK, 15},  // the dot groups digits in German
      {1031, "5 €", S_OK, 5},
      {1031, "1,234.5", DISP_E_TYPEMISMATCH, 0},
      {1036, "1 234,5", S_OK, 1234.5},
      {1036, "1\u00A0234,5", S_OK, 1234.5},
      {1036, "1\u202F234,5", S_OK, 1234.5},
      {1036, "-1 234,5 €", S_OK, -1234.5},
      {2055, "1'234.5", S_OK, 1234.5},
      {2055, "1\u2019234.5", S_OK, 1234.5},
      {2055, "CHF 5", S_OK, 5},
      {1053, "\u22125", S_OK, -5},  // the locale's own minus sign
      {1045, "0.1", DISP_E_TYPEMISMATCH, 0},
      {0x1234, "1,234.5", S_OK, 1234.5},  // unknown locales read as en-US
  };
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.lcid) + " \"" + c.text + "\"");
    // -7.0 is the sentinel for failing rows; EXPECT_EQ compares exactly, so a success must match
    // to the last bit, e.g. "0.1" must give the double nearest 0.1.
    double out = -7.0;
    HRESULT hr = ParseLocaleNumber(Widen(c.text), SymbolsForLcid(c.lcid), out);
    EXPECT_EQ(hr, c.hr);
    EXPECT_EQ(out, Succeeded(c.hr) ? c.value : -7.0);
  }
}

struct IntegerCase {
  const char* text;
  HRESULT hr;
  std::int64_t value;
};

TEST(ParseLocaleInteger, IsExactAndRoundsHalfToEven) {
  // 9223372036854775806.5 is exactly half way and goes to the even ...806, while ...807.5 goes up
  // to ...808, past kMax, and overflows.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Hexadecimal is signed in the narrowest of 16, 32 or 64 bits that holds it: &HFFFF and &H8000
  // fit 16 bits and turn negative, &H10000 needs 32 bits and stays 65536, and -&HFFFF negates -1
  // to 1. Decimal text is rounded with all its digits, so 2.5 gives 2 but 2.50000000000000000001
  // gives 3.
  const IntegerCase cases[] = {
      {"9007199254740993", S_OK, 9007199254740993},  // not a double
      {"9223372036854775807", S_OK, kMax},
      {"-9223372036854775808", S_OK, kMin},
      {"9223372036854775806.5", S_OK, 9223372036854775806},
      {"9223372036854775807.5", DISP_E_OVERFLOW, 0},
      {"9223372036854775808", DISP_E_OVERFLOW, 0},
      {"-9223372036854775809", DISP_E_OVERFLOW, 0},
      {"1e19", DISP_E_OVERFLOW, 0},
      {"0.5", S_OK, 0},
      {"1.5", S_OK, 2},
      {"2.5", S_OK, 2},
      {"2.50000000000000000001", S_OK, 3},
      {"-0.5", S_OK, 0},
      {"-1.5", S_OK, -2},
      {"0.6", S_OK, 1},
      {"0.05", S_OK, 0},
      {"123.456e2", S_OK, 12346},
      {"1e-999999999999", S_OK, 0},
      {"&HFFFF", S_OK, -1},  // hexadecimal reads as Basic literals do
      {"&H8000", S_OK, -32768},
      {"&H10000", S_OK, 65536},
      {"&HFFFFFFFF", S_OK, -1},
      {"&H100000000", S_OK, 4294967296},
      {"&HFFFFFFFFFFFFFFFF", S_OK, -1},
      {"&H7FFFFFFFFFFFFFFF", S_OK, kMax},
      {"-&HFFFF", S_OK, 1},
      {"abc", DISP_E_TYPEMISMATCH, 0},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.text);
    // 77 is the sentinel a failed parse must leave in out.
    std::int64_t out = 77;
    // Every row is read with the en-US symbols.
    HRESULT hr = ParseLocaleInteger(Widen(c.text), SymbolsForLcid(LOCALE_EN_US), out);
    EXPECT_EQ(hr, c.hr);
    EXPECT_EQ(out, Succeeded(c.hr) ? c.value : 77);
  }
}

TEST(DecimalToScaledInteger, ChecksTheTargetRange) {
  DecimalNumber number;
  ASSERT_EQ(ParseDecimal(u"255.4", SymbolsForLcid(LOCALE_EN_US), number), S_OK);
  std::int64_t out = 0;
  // 255.4 at scale 0 rounds to 255, inside 0..255 but above 254. At scale 4 it becomes 255.4 ×
  // 10^4 = 2'554'000, inside the 10'000'000 limit.
  EXPECT_EQ(DecimalToScaledInteger(number, 0, 0, 255, out), S_OK);
  EXPECT_EQ(out, 255);
  EXPECT_EQ(DecimalToScaledInteger(number, 0, 0, 254, out), DISP_E_OVERFLOW);
  EXPECT_EQ(DecimalToScaledInteger(number, 4, 0, 10'000'000, out), S_OK);
  EXPECT_EQ(out, 2'554'000);

  // -1 is below the minimum of 0, and the overflow leaves out at 5.
  ASSERT_EQ(ParseDecimal(u"-1", SymbolsForLcid(LOCALE_EN_US), number), S_OK);
  out = 5;
  EXPECT_EQ(DecimalToScaledInteger(number, 0, 0, 255, out), DISP_E_OVERFLOW);
  EXPECT_EQ(out, 5);
}

TEST(DecimalFromDouble, GivesTheShortestDigits) {
  // The value is digits × 10^exponent, with the fewest digits that read back to the same double:
  // 0.1 is 1 × 10^-1 and -1234500 is 12345 × 10^2, with the sign held apart.
  DecimalNumber d = DecimalFromDouble(0.1, false);
  EXPECT_EQ(d.digits, "1");
  EXPECT_EQ(d.exponent, -1);
  d = DecimalFromDouble(-1234500.0, false);
  EXPECT_TRUE(d.negative);
  EXPECT_EQ(d.digits, "12345");
  EXPECT_EQ(d.exponent, 2);
  // 0.1f widened to double is not the double 0.1. With the second argument true, the shortest
  // digits are taken at single precision and come out as 1.
  d = DecimalFromDouble(static_cast<double>(0.1f), true);
  EXPECT_EQ(d.digits, "1");
  // Zero has no digits at all.
  EXPECT_TRUE(DecimalFromDouble(0.0, false).digits.empty());
}

// Sets one environment variable for the life of the object.
class EnvOverride {
 public:
  // Keeps a copy of any earlier value so the destructor can put it back. name_ keeps only the
  // pointer, so the name must outlive the object, as the string literals used here do.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value unsets the variable instead of setting it.
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  // Restores or removes the variable; overrides of the same name in nested scopes undo in reverse
  // order as the scopes close.
  ~EnvOverride() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ResolveLcid, MapsTheDefaultLocalesToTheProcessLocale) {
  // The test program never calls setlocale, so the environment decides.
  EnvOverride numeric("LC_NUMERIC", nullptr);
  // With LC_NUMERIC cleared and LANG fixed at French, each case turns on LC_ALL, or on LANG once
  // LC_ALL is unset.
  EnvOverride lang("LANG", "fr_FR.UTF-8");
  {
    EnvOverride all("LC_ALL", "de_DE.UTF-8");
    // While LC_ALL names German it wins over LANG for all three default ids, and the symbols
    // follow, giving a comma for the decimal.
    EXPECT_EQ(ResolveLcid(LOCALE_SYSTEM_DEFAULT), 1031u);
    EXPECT_EQ(ResolveLcid(LOCALE_USER_DEFAULT), 1031u);
    EXPECT_EQ(ResolveLcid(LOCALE_NEUTRAL), 1031u);
    EXPECT_EQ(SymbolsForLcid(LOCALE_SYSTEM_DEFAULT).decimal, u",");
  }
  {
    EnvOverride all("LC_ALL", nullptr);
    // With LC_ALL unset, LANG's fr_FR gives 1036.
    EXPECT_EQ(ResolveLcid(LOCALE_SYSTEM_DEFAULT), 1036u);
  }
  // The C and POSIX locales, and a locale name the mapping does not know, all map to en-US.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
    EnvOverride all("LC_ALL", name);
    EXPECT_EQ(ResolveLcid(LOCALE_SYSTEM_DEFAULT), LOCALE_EN_US) << name;
  }
  // Explicit ids, the invariant one included, pass through unchanged.
  EXPECT_EQ(ResolveLcid(1031), 1031u);
  EXPECT_EQ(ResolveLcid(LOCALE_INVARIANT), LOCALE_INVARIANT);
}

TEST(SymbolsForLcid, ComesFromTheLocaleWithEnUsAsFallback) {
  const NumberSymbols& en = SymbolsForLcid(LOCALE_EN_US);
  EXPECT_EQ(en.decimal, u".");
  EXPECT_EQ(en.group, u",");
  EXPECT_EQ(en.negative, u"-");
  EXPECT_EQ(en.currency, u"$");
  const NumberSymbols& de = SymbolsForLcid(1031);
  EXPECT_EQ(de.decimal, u",");
  EXPECT_EQ(de.group, u".");
  EXPECT_EQ(de.currency, u"€");
  // A second lookup returns the very same object, so the symbols are stored once per locale.
  EXPECT_EQ(&SymbolsForLcid(1031), &de);  // cached
  EXPECT_EQ(SymbolsForLcid(LOCALE_INVARIANT).decimal, u".");
  // An unknown id gets the en-US symbols and the en_US locale name.
  EXPECT_EQ(SymbolsForLcid(0x1234).currency, u"$");
  EXPECT_EQ(IcuLocaleName(1031), "de_DE");
  EXPECT_EQ(IcuLocaleName(0x1234), "en_US");
}

}  // namespace
}  // namespace tabulyx::com
