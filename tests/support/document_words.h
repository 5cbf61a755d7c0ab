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

}  // namespace tabulyx::testing
