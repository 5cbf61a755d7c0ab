// Which language texts are shown in and written in, decided here and only
// here. Languages are named by their ISO 639 code ("zh", "en"); texts are
// kept in tables per language (string tables, dialog captions, document
// words), and English is the language every module has a table in, the
// one a text falls back to.
//
// - The user interface (messages, questions, pages, dialogs, the host's
//   own output) speaks the user's language: TABULYX_LANG when set, else the
//   first of LC_ALL, LC_MESSAGES and LANG that is set; "C", "POSIX" and no
//   setting at all mean English.
// - The words written into a document (contents headings, chart notes,
//   series names) are in the language of the report's LocaleId, whoever
//   exports it; a report without one is written in the user's language.
// A language without tables of its own gets the English texts, so today
// "zh..." means Chinese and anything else English; a further language is a
// further set of tables, not code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::lang {

inline constexpr char kEnglish[] = "en";
inline constexpr char kChinese[] = "zh";

// The variable that chooses the user's language over the locale settings.
inline constexpr char kLanguageVariable[] = "TABULYX_LANG";

// The language of a POSIX locale name or language tag: its language part,
// in lower case ("zh_CN.UTF-8" -> "zh", "en-GB" -> "en"); English for "C",
// "POSIX", the empty name and anything that is not a language code.
std::string LanguageOfLocaleName(std::string_view name);

// The setting the user's language is taken from (see above); empty when
// none is set.
std::string UserLocaleName();

// The user's language. Read from the environment at each call, so a
// change takes effect at the next text looked up.
std::string UserLanguage();

// The language of the words written into a report whose LocaleId is
// `locale_id`: the language of that locale; the user's language for a
// report without one (0, or the user or system default placeholders);
// English for the invariant locale and locales nobody knows.
std::string DocumentLanguage(std::uint32_t locale_id);

// The Windows language id of the user's language ("zh_CN" -> 0x0804,
// "zh" -> 0x0804, "en" and "C" -> 0x0409), for what is looked up by
// language id: the product's message libraries.
std::uint16_t UserLanguageId();

// The languages a text of `language` is looked up in, in order, each once:
// the language itself, then English.
std::vector<std::string> LookupOrder(std::string_view language);

}  // namespace tabulyx::lang
