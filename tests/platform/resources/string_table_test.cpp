// String tables in several languages: a text is taken from the language
// asked for, else from English, else from the table of every language,
// else from whichever language has it; and the user's language is the
// one asked for when none is named.
#include "platform/resources/string_table.h"

#include <gtest/gtest.h>

#include "platform/resources/resource_table.h"
#include "tests/support/locale_environment.h"

namespace tabulyx::res {
namespace {

const unsigned char kChinese[] = "1\t是\n2\t仅中文\n";
const unsigned char kEnglish[] = "1\tyes\n3\tonly English\n";
const unsigned char kFrench[] = "1\toui\n4\tseulement en français\n";
const unsigned char kWords[] = "1\t频率\n";
const unsigned char kPicture[] = "GIF";
const unsigned char kEnglishPicture[] = "PNG";

const EmbeddedResource kLanguageItems[] = {
    {"STRINGTABLE", 1, kChinese, sizeof kChinese - 1, nullptr, "zh"},
    {"STRINGTABLE", 1, kEnglish, sizeof kEnglish - 1, nullptr, "en"},
    {"STRINGTABLE", 1, kFrench, sizeof kFrench - 1, nullptr, "fr"},
    {"STRINGTABLE", 3, kWords, sizeof kWords - 1, nullptr, "zh"},  // in Chinese only
    {"PICTURE", 1, kPicture, sizeof kPicture - 1},                 // for every language
    {"PICTURE", 1, kEnglishPicture, sizeof kEnglishPicture - 1, nullptr, "en"},
};

class StringTableLanguages : public ::testing::Test {
 protected:
  ModuleRegistration registration_{"languages_test", kLanguageItems, std::size(kLanguageItems)};
};

TEST_F(StringTableLanguages, ATextComesFromTheLanguageAskedForThenEnglishThenAny) {
  const struct {
    std::uint32_t id;
    const char* language;
    const char16_t* text;
  } cases[] = {
      {1, "zh", u"是"}, {1, "en", u"yes"}, {1, "fr", u"oui"},
      {1, "de", u"yes"},                    // no German: English
      {2, "en", u"仅中文"},                  // only Chinese has it: better than nothing
      {3, "zh", u"only English"},           // missing in Chinese: English
      {4, "zh", u"seulement en français"},  // only French has it
  };
  for (const auto& c : cases) EXPECT_EQ(LoadModuleString("languages_test", c.id, c.language), c.text) << c.id;
  EXPECT_EQ(LoadModuleString("languages_test", 9, "zh"), u"");
  EXPECT_EQ(LoadModuleString("languages_test", 1, "en", TextTable::kDocumentWords), u"频率");
}

TEST_F(StringTableLanguages, EachLanguagesTableStandsOnItsOwn) {
  ASSERT_NE(ModuleStringTable("languages_test", "zh"), nullptr);
  EXPECT_EQ(ModuleStringTable("languages_test", "zh")->Ids(), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(ModuleStringTable("languages_test", "de"), nullptr);
  EXPECT_EQ(ModuleStringTable("languages_test", "en", TextTable::kDialogs), nullptr);
  EXPECT_EQ(ModuleTableLanguages("languages_test"), (std::vector<std::string>{"zh", "en", "fr"}));
}

TEST_F(StringTableLanguages, WithoutALanguageNamedTheUsersIsTaken) {
  {
    testing::ScopedLocaleVariables chinese({.lang = "zh_CN.UTF-8"});
    EXPECT_EQ(LoadModuleString("languages_test", 1), u"是");
  }
  {
    testing::ScopedLocaleVariables unset({});
    EXPECT_EQ(LoadModuleString("languages_test", 1), u"yes");
  }
  testing::ScopedLocaleVariables reports({.lang = "fr_FR.UTF-8"});
  // A report's words are in its language, whoever exports it.
  EXPECT_EQ(DocumentString("languages_test", 1, 2052), u"是");
  EXPECT_EQ(DocumentString("languages_test", 1, 1033), u"yes");
  EXPECT_EQ(DocumentString("languages_test", 1, 0), u"oui");
}

TEST_F(StringTableLanguages, DataForEveryLanguageServesWhereNoneOfTheLanguageIs) {
  EXPECT_EQ(FindResource("languages_test", "PICTURE", 1, "en"), std::optional<std::string_view>("PNG"));
  EXPECT_EQ(FindResource("languages_test", "PICTURE", 1, "zh"), std::optional<std::string_view>("PNG"));
  EXPECT_EQ(FindResource("languages_test", "STRINGTABLE", 3, "en"), std::optional<std::string_view>("1\t频率\n"));
  EXPECT_EQ(FindResourceInstances("languages_test", "STRINGTABLE", 1).size(), 3u);
}

}  // namespace
}  // namespace tabulyx::res
