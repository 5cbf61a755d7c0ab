/*
 * Gathers one locale's words for the renderer. The chart words always come from the Excel loader;
 * only when a lookup exists are the three Word-specific words fetched and narrowed to UTF-8, and
 * otherwise they stay empty.
 */
#include "word/word_words.h"

#include "platform/com/bstr.h"

namespace tabulyx::word {

WordWords LoadWordWords(const excel::DocumentWordLookup& lookup, std::int32_t locale_id) {
  WordWords words;
  words.charts = excel::LoadDocumentWords(lookup, locale_id);
  if (!lookup) return words;
  words.chart_error = com::Narrow(lookup(kDocWordChartError, locale_id));
  words.too_many_columns = com::Narrow(lookup(kDocWordTooManyColumns, locale_id));
  words.too_many_rows = com::Narrow(lookup(kDocWordTooManyRows, locale_id));
  return words;
}

}  // namespace tabulyx::word
