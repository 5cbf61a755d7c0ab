// Reading the settings: delimiter characters, conversion by declared type, opening the written file.
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "tests/text/render_fixture.h"
#include "text/delimiter_character.h"

namespace tabulyx::text::testing {
namespace {

using SettingsTest = RenderTest;

// Non-negative codes become that UTF-16 character unchanged (300 stays U+012C); for negative codes
// only the low byte is taken as an ANSI byte, so -200, which is 0xFF38 in 16 bits, gives 0x38, the
// character '8'.
TEST(DelimiterCharacterTest, CodesBecomeCharactersAndNegativeCodesAnsiBytes) {
  const struct {
    std::int16_t code;
    char16_t character;
  } cases[] = {
      {9, u'\t'},       {44, u','},       {0, 0},           {300, u'\u012C'},
      {-128, u'\u20AC'}, {-127, u'\u0081'}, {-97, u'\u0178'}, {-96, u'\u00A0'},
      {-23, u'\u00E9'},  {-1, u'\u00FF'},   {-200, u'8'},     // only the low byte counts
  };
  for (const auto& c : cases) EXPECT_EQ(DelimiterCharacter(c.code), c.character) << c.code;
}

// A setting's value text is converted by its declared type code; the cases pin that several
// numeric types all yield the delimiter, 44.5 rounds to 44, an unknown type yields 0, and booleans
// accept True, -1 and 0.
TEST_F(SettingsTest, ValuesAreConvertedByTheirDeclaredType) {
  TestTable table;
  table.attributes = "";
  table.side = {{"age", "Age", {E("Young")}}};
  // A title annotation makes the first table line show the field delimiter right after "Title";
  // with annotations off that line is just a delimiter.
  table.annotations[0] = "Title";
  const std::string xml = TablesXml({table});

  const struct {
    Setting setting;
    std::string first_line;
  } cases[] = {
      {{"FieldDelimiter", "3", "44"}, R"("Title",)"},
      {{"FieldDelimiter", "8", "59"}, R"("Title";)"},
      {{"FieldDelimiter", "2", "124"}, R"("Title"|)"},
      {{"FieldDelimiter", "17", "58"}, R"("Title":)"},
      {{"FieldDelimiter", "5", "44.5"}, R"("Title",)"},  // rounds half to even
      {{"FieldDelimiter", "3", "-128"}, "\"Title\"\u20AC"},
      {{"FieldDelimiter", "99", "44"}, std::string("\"Title\"\0", 8)},  // other types give 0
      {{"DisplayAnnotations", "11", "True"}, R"("Title",)"},
      {{"DisplayAnnotations", "11", "0"}, ","},
      {{"DisplayAnnotations", "8", "-1"}, R"("Title",)"},
      {{"DisplayAnnotations", "99", "-1"}, ","},
  };
  for (const auto& c : cases) {
    // Each case renders on its own with just that one setting changed from the defaults.
    const std::vector<std::string> lines = RenderTableLines(xml, {c.setting});
    ASSERT_FALSE(lines.empty()) << c.setting.name << " " << c.setting.value;
    EXPECT_EQ(lines[0], c.first_line) << c.setting.name << " type " << c.setting.type << " " << c.setting.value;
  }
}

// By default nothing is launched; LaunchApplication -1 opens the destination; a launcher that
// throws, or no launcher at all, must still leave the written file in place.
TEST_F(SettingsTest, LaunchOpensTheWrittenFileAndItsFailureIsIgnored) {
  RenderBytes("<Document/>");
  EXPECT_TRUE(launched_.empty());

  RenderBytes("<Document/>", {{"LaunchApplication", "", "-1"}});
  EXPECT_EQ(launched_, std::vector<std::u16string>{com::Widen(Destination())});

  services_.launch = [](const std::u16string&) -> bool { throw std::runtime_error("no desktop"); };
  // The exception from the launcher is swallowed: the file still holds its four prologue lines,
  // all an empty document produces.
  EXPECT_EQ(FileLines(RenderBytes("<Document/>", {{"LaunchApplication", "", "-1"}})).size(), 4u);
  // A null launch callback is tolerated in the same way.
  services_.launch = nullptr;
  EXPECT_EQ(FileLines(RenderBytes("<Document/>", {{"LaunchApplication", "", "-1"}})).size(), 4u);
}

}  // namespace
}  // namespace tabulyx::text::testing
