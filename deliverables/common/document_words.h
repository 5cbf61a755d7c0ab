// The fixed words an Office export's renderer writes, from the
// deliverable's own table of document words in a report's language.
#pragma once
#include <string>
#include <utility>

#include "excel/document_words.h"
#include "platform/resources/string_table.h"

namespace tabulyx::deliverables {

// The lookup of `module`'s document words (resource module name).
inline excel::DocumentWordLookup DocumentWordsOf(std::string module) {
  return [module = std::move(module)](std::uint32_t id, std::int32_t locale_id) {
    return res::DocumentString(module, id, locale_id, res::TextTable::kDocumentWords);
  };
}

}  // namespace tabulyx::deliverables
