// Tests of variant conversions: text to numbers, booleans, currency and back.
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/com/bstr.h"

namespace tabulyx::com {

// Readable variants in failure messages.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << "vt " << v.type() << " ";
  // Prints the type code first, then the payload through that type's accessor. Types without a
  // case, such as VT_EMPTY, VT_NULL or VT_ERROR, show only their code.
  switch (v.type()) {
    // Text is narrowed so a failure message shows readable characters rather than UTF-16 code
    // units.
    case VT_BSTR: *os << '"' << Narrow(v.str()) << '"'; break;
    case VT_R4: *os << v.r4(); break;
    case VT_R8: *os << v.r8(); break;
    case VT_DATE: *os << v.date(); break;
    // Currency holds the amount times 10000 in `scaled`, so Cy(15000) prints as 15000/10000, that
    // is 1.5.
    case VT_CY: *os << v.cy().scaled << "/10000"; break;
    case VT_BOOL: *os << v.boolean(); break;
    // The brace-initialized int makes one-byte values print as numbers rather than as characters.
    case VT_I1: *os << int{v.i1()}; break;
    case VT_UI1: *os << int{v.ui1()}; break;
    case VT_I2: *os << v.i2(); break;
    case VT_UI2: *os << v.ui2(); break;
    case VT_I4: *os << v.i4(); break;
    case VT_UI4: *os << v.ui4(); break;
    case VT_I8: *os << v.i8(); break;
    case VT_INT: *os << v.int_val(); break;
    case VT_UINT: *os << v.uint_val(); break;
    default: break;
  }
}

namespace {

// One conversion to check: `in` converted to `vt` with `lcid` and `flags` must return `hr`, and on
// success it must leave exactly `expected` in the output.
struct Case {
  Variant in;
  VarType vt;
  HRESULT hr;
  Variant expected;  // when hr is S_OK
  // Cases override this with a bare locale number wherever separators matter.
  LCID lcid = LOCALE_EN_US;
  // These are the default flags for every table case; tests that call ChangeType directly pass 0
  // instead.
  std::uint16_t flags = VARIANT_NOVALUEPROP | VARIANT_NOUSEROVERRIDE;
};

// Builds a text variant from UTF-8, so the tables can be written with narrow literals.
Variant S(const char* utf8) { return Variant::Str(Widen(utf8)); }
// Takes the already-scaled amount, so Cy(12346) is 1.2346.
Variant Cy(std::int64_t scaled) { return Variant::Cy(Currency{scaled}); }
// Check never compares against this, because a failing case is compared with the sentinel instead.
const Variant kNone;  // expected value of a failing case

// Every case also checks that a failure leaves `out` as it was.
void Check(const std::vector<Case>& cases) {
  // This is a text value that no case expects, so a failing conversion that wrote anything to
  // `out` shows up as a mismatch.
  const Variant sentinel = Variant::Str(u"untouched");
  for (const Case& c : cases) {
    // Labels each failure with the input, target type and locale, because the table cases have no
    // names.
    SCOPED_TRACE(::testing::PrintToString(c.in) + " -> vt " + std::to_string(c.vt) + " in " +
                 std::to_string(c.lcid));
    // Each case gets a fresh copy, so one case's result never carries into the next.
    Variant out = sentinel;
    HRESULT hr = ChangeType(out, c.in, c.vt, c.lcid, c.flags);
    EXPECT_EQ(hr, c.hr);
    // On failure the output must still equal the sentinel, not a cleared or partly written value.
    EXPECT_EQ(out, Succeeded(c.hr) ? c.expected : sentinel);
  }
}

// Text to VT_I4 rounds halves to the even neighbour: 44.5 gives 44, 45.5 gives 46, -0.5 gives 0
// and -1.5 gives -2. Spaces, grouping commas, a "&H" hex prefix, a currency sign, parentheses, a
// trailing minus and exponents are all accepted. Trailing letters, empty text and "True" are type
// mismatches.
TEST(ChangeType, TextToLong) {
  // The overflow check sees the rounded value: 2147483646.5 rounds down to 2147483646 and fits,
  // while 2147483647.5 rounds up to 2147483648 and overflows. The last case reads "1.234,5" in a
  // locale with a dot for grouping and a comma for decimals, which gives 1234.5 and then 1234.
  Check({
      {S("44"), VT_I4, S_OK, Variant::I4(44)},
      {S("44.5"), VT_I4, S_OK, Variant::I4(44)},
      {S("45.5"), VT_I4, S_OK, Variant::I4(46)},
      {S("-0.5"), VT_I4, S_OK, Variant::I4(0)},
      {S("-1.5"), VT_I4, S_OK, Variant::I4(-2)},
      {S("0.6"), VT_I4, S_OK, Variant::I4(1)},
      {S(" 12 "), VT_I4, S_OK, Variant::I4(12)},
      {S("1,000"), VT_I4, S_OK, Variant::I4(1000)},
      {S("&H10"), VT_I4, S_OK, Variant::I4(16)},
      {S("$5"), VT_I4, S_OK, Variant::I4(5)},
      {S("(5)"), VT_I4, S_OK, Variant::I4(-5)},
      {S("5-"), VT_I4, S_OK, Variant::I4(-5)},
      {S("+5"), VT_I4, S_OK, Variant::I4(5)},
      {S("1e3"), VT_I4, S_OK, Variant::I4(1000)},
      {S("2147483647"), VT_I4, S_OK, Variant::I4(2147483647)},
      {S("-2147483648"), VT_I4, S_OK, Variant::I4(-2147483647 - 1)},
      {S("2147483646.5"), VT_I4, S_OK, Variant::I4(2147483646)},
      {S("2147483647.5"), VT_I4, DISP_E_OVERFLOW, kNone},
      {S("2147483648"), VT_I4, DISP_E_OVERFLOW, kNone},
      {S("-2147483649"), VT_I4, DISP_E_OVERFLOW, kNone},
      {S("12abc"), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {S("abc"), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {S(""), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {S("True"), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {S("1.234,5"), VT_I4, S_OK, Variant::I4(1234), 1031},
  });
}

// Each width has its own range: 32768 overflows VT_I2 and 128 overflows VT_I1. Hex text is taken
// as a bit pattern, so &HFFFF into VT_I2 gives -1.
TEST(ChangeType, TextToOtherIntegerWidths) {
  // For unsigned targets the range is judged after rounding: -0.4 rounds to 0 and fits VT_UI1, -1
  // does not fit, and 255.5 rounds to 256 and overflows. 9007199254740993 cannot be held exactly
  // by a double, so its exact arrival in VT_I8 shows that every digit is kept.
  Check({
      {S("32767"), VT_I2, S_OK, Variant::I2(32767)},
      {S("-32768"), VT_I2, S_OK, Variant::I2(-32768)},
      {S("32768"), VT_I2, DISP_E_OVERFLOW, kNone},
      {S("&HFFFF"), VT_I2, S_OK, Variant::I2(-1)},
      {S("255"), VT_UI1, S_OK, Variant::UI1(255)},
      {S("255.5"), VT_UI1, DISP_E_OVERFLOW, kNone},
      {S("-1"), VT_UI1, DISP_E_OVERFLOW, kNone},
      {S("-0.4"), VT_UI1, S_OK, Variant::UI1(0)},
      {S("-128"), VT_I1, S_OK, Variant::I1(-128)},
      {S("128"), VT_I1, DISP_E_OVERFLOW, kNone},
      {S("65535"), VT_UI2, S_OK, Variant::UI2(65535)},
      {S("4294967295"), VT_UI4, S_OK, Variant::UI4(4294967295u)},
      {S("4294967296"), VT_UINT, DISP_E_OVERFLOW, kNone},
      {S("-7"), VT_INT, S_OK, Variant::Int(-7)},
      {S("9007199254740993"), VT_I8, S_OK, Variant::I8(9007199254740993)},
      {S("9223372036854775808"), VT_I8, DISP_E_OVERFLOW, kNone},
  });
}

// Words are matched without regard to case, but the #TRUE# and #FALSE# forms are accepted only in
// capitals. Numeric text gives false only for zero; every other number, fractions included, gives
// true. Yes, On, other words and empty text are mismatches.
TEST(ChangeType, TextToBool) {
  Check({
      {S("True"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("true"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("TRUE"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("False"), VT_BOOL, S_OK, Variant::Bool(false)},
      {S("fAlSe"), VT_BOOL, S_OK, Variant::Bool(false)},
      {S("#TRUE#"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("#FALSE#"), VT_BOOL, S_OK, Variant::Bool(false)},
      {S("#False#"), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      {S("0"), VT_BOOL, S_OK, Variant::Bool(false)},
      {S("-1"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("1"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("+1"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("0.1"), VT_BOOL, S_OK, Variant::Bool(true)},
      {S("0.0"), VT_BOOL, S_OK, Variant::Bool(false)},
      {S("Yes"), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      {S("On"), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      {S("abc"), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      {S(""), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      // English words in every locale; a decimal point only where it is one.
      {S("True"), VT_BOOL, S_OK, Variant::Bool(true), 1036},
      {S("0,5"), VT_BOOL, S_OK, Variant::Bool(true), 1031},
      {S("0.1"), VT_BOOL, DISP_E_TYPEMISMATCH, kNone, 1045},
  });
}

// Without VARIANT_ALPHABOOL, booleans become "-1" and "0"; with it they become English words even
// in another locale. Doubles keep at most 15 significant digits, so 0.1 + 0.2 shows as 0.3 and 1/3
// as fifteen threes. 1e15 would need 16 digits and so takes exponent form, as does 1e-5, with at
// least two exponent digits. Singles keep 7 digits, as 0.3333333 and 1.677722E+07 show.
TEST(ChangeType, ValuesToText) {
  // Currency text drops trailing zeros, so Cy(20000) is "2" and Cy(-1) is "-0.0001". -0.0 prints
  // as "0" with no sign. Empty becomes empty text, while Null and error values are mismatches.
  Check({
      {Variant::Bool(true), VT_BSTR, S_OK, S("-1")},
      {Variant::Bool(false), VT_BSTR, S_OK, S("0")},
      {Variant::Bool(true), VT_BSTR, S_OK, S("True"), LOCALE_EN_US, VARIANT_ALPHABOOL},
      {Variant::Bool(false), VT_BSTR, S_OK, S("False"), 1031, VARIANT_ALPHABOOL},
      {Variant::I4(-1234567), VT_BSTR, S_OK, S("-1234567")},
      {Variant::I4(1234567), VT_BSTR, S_OK, S("1234567"), 1031},
      {Variant::UI1(255), VT_BSTR, S_OK, S("255")},
      {Variant::I8(std::numeric_limits<std::int64_t>::min()), VT_BSTR, S_OK, S("-9223372036854775808")},
      {Variant::R8(0.1), VT_BSTR, S_OK, S("0.1")},
      {Variant::R8(0.1 + 0.2), VT_BSTR, S_OK, S("0.3")},
      {Variant::R8(1234.5), VT_BSTR, S_OK, S("1234.5")},
      {Variant::R8(1234.5), VT_BSTR, S_OK, S("1234,5"), 1031},
      {Variant::R8(-2.5), VT_BSTR, S_OK, S("-2.5")},
      {Variant::R8(-0.0), VT_BSTR, S_OK, S("0")},
      {Variant::R8(1.0 / 3.0), VT_BSTR, S_OK, S("0.333333333333333")},
      {Variant::R8(123456789012345.0), VT_BSTR, S_OK, S("123456789012345")},
      {Variant::R8(1e15), VT_BSTR, S_OK, S("1E+15")},
      {Variant::R8(1e20), VT_BSTR, S_OK, S("1E+20")},
      {Variant::R8(-1.5e-7), VT_BSTR, S_OK, S("-1.5E-07")},
      {Variant::R8(0.0001), VT_BSTR, S_OK, S("0.0001")},
      {Variant::R8(1e-5), VT_BSTR, S_OK, S("1E-05")},
      {Variant::R8(2.5e-5), VT_BSTR, S_OK, S("2,5E-05"), 1031},
      {Variant::R4(0.1f), VT_BSTR, S_OK, S("0.1")},
      {Variant::R4(1.0f / 3.0f), VT_BSTR, S_OK, S("0.3333333")},
      {Variant::R4(16777216.0f), VT_BSTR, S_OK, S("1.677722E+07")},
      {Cy(15000), VT_BSTR, S_OK, S("1.5")},
      {Cy(20000), VT_BSTR, S_OK, S("2")},
      {Cy(-1), VT_BSTR, S_OK, S("-0.0001")},
      {Cy(12345678), VT_BSTR, S_OK, S("1234,5678"), 1031},
      {Variant::Empty(), VT_BSTR, S_OK, S("")},
      {Variant::Null(), VT_BSTR, DISP_E_TYPEMISMATCH, kNone},
      {Variant::Error(E_FAIL), VT_BSTR, DISP_E_TYPEMISMATCH, kNone},
  });
}

// Text to reals follows the locale's separators. Values beyond the target's range overflow, such
// as 1e39 for VT_R4 and 1e309 for VT_R8. A percent sign is not accepted.
TEST(ChangeType, TextToReals) {
  Check({
      {S("1.234,5"), VT_R8, S_OK, Variant::R8(1234.5), 1031},
      {S("1,5"), VT_R8, S_OK, Variant::R8(1.5), 1031},
      {S("-3,25"), VT_R8, S_OK, Variant::R8(-3.25), 1031},
      {S("1,234.5"), VT_R8, S_OK, Variant::R8(1234.5)},
      {S("0.1"), VT_R4, S_OK, Variant::R4(0.1f)},
      {S("1e39"), VT_R4, DISP_E_OVERFLOW, kNone},
      {S("1e309"), VT_R8, DISP_E_OVERFLOW, kNone},
      {S("45%"), VT_R8, DISP_E_TYPEMISMATCH, kNone},
  });
}

// Converting to text and back in the same locale must give the identical double, so the text must
// keep every digit that parsing needs for these values. The test covers en-US and a comma-decimal
// locale, with flags 0.
TEST(ChangeType, TextRoundTripsThroughDouble) {
  for (LCID lcid : {LOCALE_EN_US, LCID{1031}}) {
    for (double value : {0.1, -1234.5, 1e20, 3.25e-9, 123456789012345.0}) {
      Variant text, back;
      ASSERT_EQ(ChangeType(text, Variant::R8(value), VT_BSTR, lcid, 0), S_OK);
      ASSERT_EQ(ChangeType(back, text, VT_R8, lcid, 0), S_OK);
      // On failure the text is printed, showing which rendering did not read back.
      EXPECT_EQ(back.r8(), value) << Narrow(text.str());
    }
  }
}

// Currency keeps four decimals and rounds the fifth with halves to even. For example, 1.23456 is
// 12345.6 units and becomes 12346, 0.00005 is 0.5 units and becomes 0, 0.00015 becomes 2, and
// -0.00025 becomes -2.
TEST(ChangeType, Currency) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Doubles round the same way, and NaN overflows. The largest amount is kMax units,
  // 922337203685477.5807, and one unit more overflows. kMax / 1000 overflows once multiplied by
  // 10000. True is -1, that is -10000 units. Going back to integers also rounds halves to even:
  // 2.5 gives 2, 3.5 gives 4, and -2.5001 gives -3.
  Check({
      {S("1.23456"), VT_CY, S_OK, Cy(12346)},
      {S("0.00005"), VT_CY, S_OK, Cy(0)},
      {S("0.00015"), VT_CY, S_OK, Cy(2)},
      {S("-0.00025"), VT_CY, S_OK, Cy(-2)},
      {S("$1,234.5"), VT_CY, S_OK, Cy(12345000)},
      {S("922337203685477.5807"), VT_CY, S_OK, Cy(kMax)},
      {S("922337203685477.5808"), VT_CY, DISP_E_OVERFLOW, kNone},
      {S("1e15"), VT_CY, DISP_E_OVERFLOW, kNone},
      {Variant::R8(1.00005), VT_CY, S_OK, Cy(10000)},
      {Variant::R8(1.00015), VT_CY, S_OK, Cy(10002)},
      {Variant::R8(std::nan("")), VT_CY, DISP_E_OVERFLOW, kNone},
      {Variant::R4(0.1f), VT_CY, S_OK, Cy(1000)},
      {Variant::I4(-3), VT_CY, S_OK, Cy(-30000)},
      {Variant::I8(kMax / 1000), VT_CY, DISP_E_OVERFLOW, kNone},
      {Variant::Bool(true), VT_CY, S_OK, Cy(-10000)},
      {Cy(25000), VT_I4, S_OK, Variant::I4(2)},
      {Cy(35000), VT_I4, S_OK, Variant::I4(4)},
      {Cy(-25001), VT_I2, S_OK, Variant::I2(-3)},
      {Cy(2555000), VT_UI1, DISP_E_OVERFLOW, kNone},
      {Cy(12345), VT_R8, S_OK, Variant::R8(1.2345)},
  });
}

// Doubles to integers round halves to even, and the overflow check sees the rounded value.
// 2147483647.4 fits VT_I4, but 2147483647.5 rounds to 2147483648 and does not fit. NaN and
// infinity overflow.
TEST(ChangeType, BetweenNumbers) {
  // True is -1 in every numeric target, which is why VT_UI1 gets 255. Any nonzero number gives
  // true. VT_DATE takes a double unchanged, but 3e6 lies outside its accepted range.
  Check({
      {Variant::R8(2.5), VT_I4, S_OK, Variant::I4(2)},
      {Variant::R8(3.5), VT_I4, S_OK, Variant::I4(4)},
      {Variant::R8(-2.5), VT_I2, S_OK, Variant::I2(-2)},
      {Variant::R8(2147483647.4), VT_I4, S_OK, Variant::I4(2147483647)},
      {Variant::R8(2147483647.5), VT_I4, DISP_E_OVERFLOW, kNone},
      {Variant::R8(9.3e18), VT_I8, DISP_E_OVERFLOW, kNone},
      {Variant::R8(std::nan("")), VT_I4, DISP_E_OVERFLOW, kNone},
      {Variant::R8(INFINITY), VT_I4, DISP_E_OVERFLOW, kNone},
      {Variant::R8(1e39), VT_R4, DISP_E_OVERFLOW, kNone},
      {Variant::R4(1.5f), VT_R8, S_OK, Variant::R8(1.5)},
      {Variant::I4(256), VT_UI1, DISP_E_OVERFLOW, kNone},
      {Variant::I4(-1), VT_UI4, DISP_E_OVERFLOW, kNone},
      {Variant::UI4(4294967295u), VT_I8, S_OK, Variant::I8(4294967295)},
      {Variant::I2(-5), VT_R8, S_OK, Variant::R8(-5)},
      {Variant::I4(7), VT_BOOL, S_OK, Variant::Bool(true)},
      {Variant::R8(0.0), VT_BOOL, S_OK, Variant::Bool(false)},
      {Variant::Bool(true), VT_I4, S_OK, Variant::I4(-1)},
      {Variant::Bool(true), VT_UI1, S_OK, Variant::UI1(255)},  // all bits set
      {Variant::Bool(true), VT_R8, S_OK, Variant::R8(-1)},
      {Variant::R8(46368.5), VT_DATE, S_OK, Variant::Date(46368.5)},
      {Variant::R8(3e6), VT_DATE, DISP_E_OVERFLOW, kNone},
      {Variant::Date(-1.25), VT_R8, S_OK, Variant::R8(-1.25)},
  });
}

// Empty becomes zero or false in numeric targets, and Empty or Null become Null. Null converts
// only to Null or Empty, and I4 to Empty succeeds. An error value converts only to VT_ERROR. A
// null dispatch does not convert to text, and an integer does not convert to VT_DISPATCH.
// VT_DECIMAL and unknown type codes give DISP_E_BADVARTYPE rather than a mismatch.
TEST(ChangeType, EmptyNullAndUnsupportedTypes) {
  Check({
      {Variant::Empty(), VT_I4, S_OK, Variant::I4(0)},
      {Variant::Empty(), VT_R8, S_OK, Variant::R8(0)},
      {Variant::Empty(), VT_BOOL, S_OK, Variant::Bool(false)},
      {Variant::Empty(), VT_CY, S_OK, Cy(0)},
      {Variant::Empty(), VT_DATE, S_OK, Variant::Date(0)},
      {Variant::Empty(), VT_NULL, S_OK, Variant::Null()},
      {Variant::Null(), VT_NULL, S_OK, Variant::Null()},
      {Variant::Null(), VT_EMPTY, S_OK, Variant::Empty()},
      {Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {Variant::Null(), VT_BOOL, DISP_E_TYPEMISMATCH, kNone},
      {Variant::I4(3), VT_NULL, DISP_E_TYPEMISMATCH, kNone},
      {Variant::I4(3), VT_EMPTY, S_OK, Variant::Empty()},
      {Variant::Error(E_FAIL), VT_I4, DISP_E_TYPEMISMATCH, kNone},
      {Variant::Error(E_FAIL), VT_ERROR, S_OK, Variant::Error(E_FAIL)},
      {Variant::Dispatch(nullptr), VT_BSTR, DISP_E_TYPEMISMATCH, kNone},
      {Variant::I4(3), VT_DISPATCH, DISP_E_TYPEMISMATCH, kNone},
      {Variant::I4(3), VT_DECIMAL, DISP_E_BADVARTYPE, kNone},
      {Variant::I4(3), static_cast<VarType>(99), DISP_E_BADVARTYPE, kNone},
      {S("x"), VT_BSTR, S_OK, S("x")},
  });
}

// Output and input are the same object, so the conversion must read the input before overwriting
// it. "45.5" becomes 46 by half-to-even rounding, and 46 then turns back into "46".
TEST(ChangeType, OutMayBeTheInput) {
  Variant v = S("45.5");
  ASSERT_EQ(ChangeType(v, v, VT_I4, LOCALE_EN_US, 0), S_OK);
  EXPECT_EQ(v, Variant::I4(46));
  ASSERT_EQ(ChangeType(v, v, VT_BSTR, LOCALE_EN_US, 0), S_OK);
  EXPECT_EQ(v, S("46"));
}

// ChangeTypeInvariant takes no locale or flags, and its results match en-US with numeric booleans.
// True becomes "-1", the comma in "1,234.5" groups digits, and lowercase "false" reads as false.
TEST(ChangeTypeInvariant, StoresSettingsTextsAsEnUs) {
  Variant out;
  ASSERT_EQ(ChangeTypeInvariant(out, Variant::Bool(true), VT_BSTR), S_OK);
  EXPECT_EQ(out, S("-1"));
  ASSERT_EQ(ChangeTypeInvariant(out, S("1,234.5"), VT_R8), S_OK);
  EXPECT_EQ(out, Variant::R8(1234.5));
  ASSERT_EQ(ChangeTypeInvariant(out, S("false"), VT_BOOL), S_OK);
  EXPECT_EQ(out, Variant::Bool(false));
}

// Equality needs the same type code as well as the same value, so I4(1) differs from I2(1) and
// R8(1) differs from Date(1). Strings compare by content. MissingParam carries
// DISP_E_PARAMNOTFOUND as its scode.
TEST(Variant, EqualityNeedsTypeAndValue) {
  EXPECT_EQ(Variant::I4(1), Variant::I4(1));
  EXPECT_NE(Variant::I4(1), Variant::I2(1));
  EXPECT_NE(Variant::I4(1), Variant::I4(2));
  EXPECT_NE(Variant::R8(1), Variant::Date(1));
  EXPECT_EQ(Variant::MissingParam().scode(), DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(Variant::Bool(true).boolean(), VARIANT_TRUE);
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_EQ(Variant::Str(u"abc"), Variant::Str(u"abc"));  // separate texts, same value
  EXPECT_NE(Variant::Str(u"abc"), Variant::Str(u"abd"));
}

// Copies of a string variant share its text; taking it out of one must
// leave every other copy as it was.
TEST(Variant, TakingASharedTextLeavesTheOtherCopies) {
  // A thousand characters is far beyond a string's small inline buffer, so comparing buffer
  // addresses at the end tells a move from a copy.
  const std::u16string text(1000, u'x');
  Variant original = Variant::Str(text);
  Variant copy = original;
  EXPECT_EQ(copy.str().data(), original.str().data());  // shared, not copied
  // TakeStr hands back the text and empties only this variant.
  EXPECT_EQ(copy.TakeStr(), text);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(original.str(), text);
  // Recorded before taking, to compare with the taken string's buffer.
  const char16_t* held = original.str().data();
  const std::u16string taken = original.TakeStr();  // the last owner: moved out
  EXPECT_EQ(taken, text);
  EXPECT_EQ(taken.data(), held);
}

}  // namespace
}  // namespace tabulyx::com
