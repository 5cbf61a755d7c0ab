// The language decisions: the user's from the environment, a report's from
// its LocaleId, the language id the message libraries are named by, and
// the order texts fall back in.
#include "platform/language/language.h"

#include <gtest/gtest.h>

#include "tests/support/locale_environment.h"

namespace tabulyx::lang {
namespace {

using testing::LocaleVariables;
using testing::ScopedLocaleVariables;

// One row of the environment test: `what` labels failures, `variables` are the locale settings the
// case puts in place, and the last two fields are what UserLanguage and UserLanguageId must
// return.
struct UserCase {
  const char* what;
  LocaleVariables variables;
  const char* language;
  std::uint16_t language_id;
};

// The rows fix the precedence TABULYX_LANG, LC_ALL, LC_MESSAGES, LANG; empty values are passed
// over; nothing set, C, POSIX and a non-language all give "en", 0x0409. The region chooses the id:
// zh_CN gives 0x0804, zh_TW and zh-Hant 0x0404, all with language "zh".
const UserCase kUserCases[] = {
    {"nothing set", {}, "en", 0x0409},
    {"the C locale", {.lang = "C.UTF-8"}, "en", 0x0409},
    {"POSIX", {.lang = "POSIX"}, "en", 0x0409},
    {"a Chinese LANG", {.lang = "zh_CN.UTF-8"}, "zh", 0x0804},
    {"Taiwan", {.lang = "zh_TW.UTF-8"}, "zh", 0x0404},
    {"LC_MESSAGES before LANG", {.lc_messages = "en_US.UTF-8", .lang = "zh_CN.UTF-8"}, "en", 0x0409},
    {"LC_ALL before LC_MESSAGES", {.lc_all = "zh_CN.UTF-8", .lc_messages = "en_GB.UTF-8"}, "zh", 0x0804},
    {"TABULYX_LANG before everything", {.tabulyx_lang = "en", .lc_all = "zh_CN.UTF-8"}, "en", 0x0409},
    {"TABULYX_LANG as a bare language", {.tabulyx_lang = "zh", .lang = "C"}, "zh", 0x0804},
    {"an empty setting is skipped", {.tabulyx_lang = "", .lc_all = "", .lang = "zh_CN.UTF-8"}, "zh", 0x0804},
    {"a language with a tag", {.tabulyx_lang = "zh-Hant"}, "zh", 0x0404},
    {"another language", {.lang = "de_AT.UTF-8@euro"}, "de", 0x0c07},
    {"not a language", {.lang = "1234"}, "en", 0x0409},
};

TEST(LanguageTest, TheUsersLanguageIsTakenFromTheEnvironmentInOrder) {
  for (const UserCase& c : kUserCases) {
    // Constructed afresh in each iteration, so each case is read with its own settings only.
    ScopedLocaleVariables variables(c.variables);
    EXPECT_EQ(UserLanguage(), c.language) << c.what;
    EXPECT_EQ(UserLanguageId(), c.language_id) << c.what;
  }
}

TEST(LanguageTest, AReportIsWrittenInTheLanguageOfItsLocale) {
  // A Chinese user, so the rows that fall back to the user's language are told apart from those
  // that fall back to English.
  ScopedLocaleVariables variables({.lang = "zh_CN.UTF-8"});
  const struct {
    std::uint32_t locale_id;
    const char* language;
  } cases[] = {
      {2052, "zh"}, {1028, "zh"}, {3076, "zh"}, {4100, "zh"},  // the Chinese locales
      {1033, "en"}, {2057, "en"}, {1031, "de"},                 // and others, whoever exports
      {0x7F, "en"},                                             // the invariant locale
      {0x12345, "en"},                                          // nobody knows it
      {0, "zh"}, {1024, "zh"}, {2048, "zh"},                    // none given: the user's
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentLanguage(c.locale_id), c.language) << c.locale_id;
  // Nested inside the first scope: with LANG=C.UTF-8 an unset locale now yields "en", while 2052
  // still yields "zh", whoever the user is.
  ScopedLocaleVariables english({.lang = "C.UTF-8"});
  EXPECT_EQ(DocumentLanguage(0), "en");
  EXPECT_EQ(DocumentLanguage(2052), "zh");
}

TEST(LanguageTest, TextsFallBackToEnglish) {
  EXPECT_EQ(LookupOrder("zh"), (std::vector<std::string>{"zh", "en"}));
  // English has nothing further to fall back on, so its order holds one entry.
  EXPECT_EQ(LookupOrder("en"), (std::vector<std::string>{"en"}));
  EXPECT_EQ(LanguageOfLocaleName("zh_CN.GB18030"), "zh");
  EXPECT_EQ(LanguageOfLocaleName(""), "en");
}

}  // namespace
}  // namespace tabulyx::lang
