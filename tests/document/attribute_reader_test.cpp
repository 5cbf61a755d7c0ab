// Integer attributes: leading digits as the C library reads them, without overflow.
#include <gtest/gtest.h>

#include <string>

#include "document/attribute_reader.h"
#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

TEST(IntegerAttributes, LeadingDigitsWithSignAndSaturation) {
  struct Case { std::u16string text; std::int32_t value; };
  // The cases show the parse skips leading blanks and tabs and takes an optional sign, then stops
  // at the first non-digit. Text with no digits reads 0. Past the int32 range the value sticks at
  // the nearest limit. The minimum is written as -2147483647 - 1 because the literal 2147483648
  // does not fit an int.
  for (const Case& c : {Case{u"12", 12}, Case{u"-3", -3}, Case{u"+7", 7}, Case{u" \t42", 42}, Case{u"5px", 5},
                        Case{u"", 0}, Case{u"abc", 0}, Case{u"-", 0}, Case{u"2147483647", 2147483647},
                        Case{u"99999999999999999999", 2147483647}, Case{u"-2147483648", -2147483647 - 1},
                        Case{u"-99999999999", -2147483647 - 1}}) {
    EXPECT_EQ(ParseInteger(c.text), c.value) << testing::U8(c.text);
  }
}

TEST(IntegerAttributes, LocaleAndDecimalsReadThisWay) {
  // "<Document" is 9 characters, so inserting at 9 puts LocaleId straight after the element name.
  // Its value "1031x" reads as 1031, and Decimals "2.5" reads as 2.
  auto document = testing::LoadOk(testing::OneTable(R"(<CellItems><CellItem Decimals="2.5"/></CellItems>)").insert(
      9, " LocaleId=\"1031x\""));
  EXPECT_EQ(document->locale_id, 1031);
  EXPECT_EQ(document->tables[0].cell_items[0].decimals, 2);
}

}  // namespace
}  // namespace tabulyx::document
