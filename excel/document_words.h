// The fixed words the Excel layout and chart rules write into a workbook or
// a chart (of the Excel, Word and PowerPoint exports alike), by their ids
// in the deliverable's table of document words. They are written in the
// report's language (its LocaleId), whoever exports it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tabulyx::excel {

// The series or categories of an axis without a variable.
inline constexpr std::uint32_t kDocWordFrequency = 1;
// What stands where a table has no chartable data.
inline constexpr std::uint32_t kDocWordNoChart = 2;
// What a table sheet says of a table wider than a worksheet.
inline constexpr std::uint32_t kDocWordTableTooWide = 3;

// A word by id as written into a report with this LocaleId; the host's
// table of document words answers (res::DocumentString).
using DocumentWordLookup = std::function<std::u16string(std::uint32_t id, std::int32_t locale_id)>;

// The words of one render, looked up once.
struct DocumentWords {
  std::u16string frequency;
  std::u16string no_chart;
  std::u16string table_too_wide;
};

// The words in the language of `locale_id` (0: a report without one);
// empty words without a lookup.
inline DocumentWords LoadDocumentWords(const DocumentWordLookup& lookup, std::int32_t locale_id) {
  if (!lookup) return {};
  return DocumentWords{lookup(kDocWordFrequency, locale_id), lookup(kDocWordNoChart, locale_id),
                       lookup(kDocWordTableTooWide, locale_id)};
}

}  // namespace tabulyx::excel
