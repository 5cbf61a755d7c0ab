// The fixed words the Word renderer writes of its own, by their ids in
// Docwright's table of document words (the charts' are those of the Excel
// chart rules, excel/document_words.h), in the report's language.
#pragma once
#include <cstdint>
#include <string>

#include "excel/document_words.h"

namespace tabulyx::word {

// In red where a chart object cannot be made.
inline constexpr std::uint32_t kDocWordChartError = 11;
// Instead of a table wider than a Word table, or with more rows than a
// document holds (kMaxNumberOfColumns, kMaxNumberOfRows of word_table.h).
inline constexpr std::uint32_t kDocWordTooManyColumns = 12;
inline constexpr std::uint32_t kDocWordTooManyRows = 13;

// The words of one run, in UTF-8 as the selection types them.
struct WordWords {
  excel::DocumentWords charts;
  std::string chart_error;
  std::string too_many_columns;
  std::string too_many_rows;
};

// The words in the language of `locale_id` (0: a report without one);
// empty words without a lookup.
WordWords LoadWordWords(const excel::DocumentWordLookup& lookup, std::int32_t locale_id);

}  // namespace tabulyx::word
