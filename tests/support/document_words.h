// A renderer's fixed words as a deliverable's tables of document words in
// the source tree hold them (deliverables/NAME/resources/words*.tsv), for
// tests that run a renderer without its deliverable: the same texts, in
// the language of the report's LocaleId, the export would write.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "excel/document_words.h"
#include "platform/com/bstr.h"
#include "platform/language/language.h"
#include "platform/resources/string_table.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {

// `deliverable`: the folder name ("sheetwright", "docwright", "slidewright").
// The files are read once per test program.
inline excel::DocumentWordLookup SourceDocumentWords(const std::string& deliverable) {
  static std::map<std::string, excel::DocumentWordLookup> read;
  if (const auto known = read.find(deliverable); known != read.end()) return known->second;
  const std::string folder = std::string(TABULYX_SOURCE_DIR) + "/deliverables/" + deliverable + "/resources/";
  auto tables = std::make_shared<std::map<std::string, res::StringTable>>();
  for (const auto& [language, file] : {std::pair<std::string, std::string>{lang::kChinese, "words.tsv"},
                                      {lang::kEnglish, "words.en.tsv"}}) {
    auto parsed = res::StringTable::Parse(com::Widen(ReadBytes(folder + file)));
    EXPECT_TRUE(parsed.has_value()) << folder << file;
    if (parsed) tables->emplace(language, std::move(*parsed));
  }
  return read[deliverable] = [tables](std::uint32_t id, std::int32_t locale_id) -> std::u16string {
    for (const std::string& language : lang::LookupOrder(lang::DocumentLanguage(static_cast<std::uint32_t>(locale_id)))) {
      const auto table = tables->find(language);
      if (table == tables->end()) continue;
      if (const std::u16string* text = table->second.Find(id)) return *text;
    }
    return {};
  };
}

// Who exports which report, and the language its words are written in:
// the report's LocaleId decides, whoever exports it; a report without one
// is written in the user's language.
struct ReportLanguageCase {
  const char* locale_id;  // "" for none
  const char* user;       // the user's language (ScopedUserLanguage)
  const char* written;    // kChinese or kEnglish
};
inline constexpr ReportLanguageCase kReportLanguageCases[] = {
    {"1033", kChinese, kEnglish}, {"1031", kChinese, kEnglish}, {"2052", kEnglish, kChinese},
    {"1028", kEnglish, kChinese}, {"", kChinese, kChinese},     {"", kEnglish, kEnglish},
};

// `tables_xml` with the Document element's LocaleId set to `locale_id`
// (replaced when it has one; "": none).
inline std::string WithLocaleId(std::string tables_xml, const std::string& locale_id) {
  const size_t start = tables_xml.find("<Document");
  if (start == std::string::npos) return tables_xml;
  const size_t end = tables_xml.find('>', start);
  const size_t old = tables_xml.find(" LocaleId=\"", start);
  if (old != std::string::npos && old < end) {
    const size_t close = tables_xml.find('"', old + 11);
    tables_xml.erase(old, close + 1 - old);
  }
  if (!locale_id.empty()) tables_xml.insert(start + 9, " LocaleId=\"" + locale_id + "\"");
  return tables_xml;
}

}  // namespace tabulyx::testing
