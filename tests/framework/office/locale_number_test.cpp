// ConvertLocaleStringToDouble: numbers of the export locale, percentages,
// and texts that are not numbers.
#include "framework/office/locale_number.h"

#include <gtest/gtest.h>

namespace tabulyx::framework {
namespace {

// Numbers are read with the given lcid's separators, 1031 taking the dot for grouping and the
// comma for decimals, and surrounding spaces are allowed. One trailing % divides by 100 (12,5%
// gives 0.125); anything else that is not a number, including "", "%" and "45%%", comes back as
// the original string.
TEST(ConvertLocaleStringToDoubleTest, NumbersPercentagesAndText) {
  struct Case {
    com::LCID lcid;
    std::u16string text;
    com::Variant result;
  };
  const Case cases[] = {
      {1033, u"45%", com::Variant::R8(0.45)},
      {1033, u"45", com::Variant::R8(45)},
      {1033, u"abc%", com::Variant::Str(u"abc%")},
      {1033, u"", com::Variant::Str(u"")},
      {1033, u"%", com::Variant::Str(u"%")},
      {1033, u"45%%", com::Variant::Str(u"45%%")},
      {1033, u"1,234.5", com::Variant::R8(1234.5)},
      {1033, u" -12 ", com::Variant::R8(-12)},
      {1031, u"1.234,5", com::Variant::R8(1234.5)},
      {1031, u"12,5%", com::Variant::R8(0.125)},
      {1031, u"n/a", com::Variant::Str(u"n/a")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertLocaleStringToDouble(c.text, c.lcid), c.result) << c.lcid;
}

}  // namespace
}  // namespace tabulyx::framework
