// The language decisions: the user's from the environment, a document's
// from its locale.
#include "platform/language/language.h"

#include <unicode/uloc.h>

#include <cstdlib>

#include "platform/com/locale_numbers.h"

namespace tabulyx::lang {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "zh_CN.UTF-8@euro" -> "zh_CN": what ICU takes as a locale id.
std::string_view WithoutCodeset(std::string_view name) { return name.substr(0, name.find_first_of(".@")); }

}  // namespace

std::string LanguageOfLocaleName(std::string_view name) {
  name = WithoutCodeset(name);
  const std::string_view part = name.substr(0, name.find_first_of("_-"));
  if (part.size() < 2 || part.size() > 3) return kEnglish;
  std::string language;
  for (char c : part) {
    if (!IsLetter(c)) return kEnglish;
    language += static_cast<char>(c | 0x20);
  }
  return language;
}

std::string UserLocaleName() {
  for (const char* variable : {kLanguageVariable, "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string UserLanguage() { return LanguageOfLocaleName(UserLocaleName()); }

std::string DocumentLanguage(std::uint32_t locale_id) {
  if (locale_id == com::LOCALE_NEUTRAL || locale_id == com::LOCALE_USER_DEFAULT ||
      locale_id == com::LOCALE_SYSTEM_DEFAULT)
    return UserLanguage();
  // Unknown locales and the invariant one come back as "en_US".
  return LanguageOfLocaleName(com::IcuLocaleName(locale_id));
}

std::uint16_t UserLanguageId() {
  const std::string language = UserLanguage();
  std::string name(WithoutCodeset(UserLocaleName()));
  // A bare language, or a name whose language is not the one in force
  // ("C"), stands for the language's main region.
  if (LanguageOfLocaleName(name) != language || name.size() <= 3) name = language;
  // The likely region ("zh-Hant" -> zh_Hant_TW); the id is named by language
  // and region alone (ICU gives a script-tagged name the bare language's).
  char likely[ULOC_FULLNAME_CAPACITY];
  char language_part[ULOC_LANG_CAPACITY];
  char region[ULOC_COUNTRY_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  uloc_addLikelySubtags(name.c_str(), likely, sizeof likely, &status);
  uloc_getLanguage(likely, language_part, sizeof language_part, &status);
  uloc_getCountry(likely, region, sizeof region, &status);
  std::string plain = language_part;
  if (*region) plain.append("_").append(region);
  const std::uint32_t lcid = U_SUCCESS(status) ? uloc_getLCID(plain.c_str()) : 0;
  return lcid == 0 ? static_cast<std::uint16_t>(com::LOCALE_EN_US) : static_cast<std::uint16_t>(lcid & 0xFFFF);
}

std::vector<std::string> LookupOrder(std::string_view language) {
  std::vector<std::string> order{std::string(language)};
  if (language != kEnglish) order.emplace_back(kEnglish);
  return order;
}

}  // namespace tabulyx::lang
