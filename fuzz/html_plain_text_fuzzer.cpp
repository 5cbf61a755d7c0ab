// GetTextFromHTML: the plain text of any fragment, one document reused
// from call to call as the export object reuses it.
#include <cstdint>

#include "framework/office/html_plain_text.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tabulyx::xml::Document document;
  tabulyx::framework::TextFromHtml(tabulyx::fuzz::Text(data, size), document);
  return 0;
}
