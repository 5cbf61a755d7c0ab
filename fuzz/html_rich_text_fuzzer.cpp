// HTML turned into lines of formatted runs: as a fragment, and as an
// "HTML Format" clipboard payload whose offsets come from the input.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/office/richtext/html_rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tabulyx::office::HtmlToRichText(tabulyx::fuzz::Text(data, size));
  tabulyx::office::RichTextFromHtmlFormat(tabulyx::fuzz::Bytes(data, size));
  return 0;
}
