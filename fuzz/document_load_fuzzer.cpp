// A Tables XML loaded into the HTML exporter's document model, with
// formatted labels off and on: loading either builds a model or reports
// why not, never more.
#include <cstdint>

#include "document/loader.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string xml = tabulyx::fuzz::Text(data, size);
  tabulyx::document::LoadOptions options;
  options.use_formatted_labels = tabulyx::fuzz::Choice(data, size) & 1;
  tabulyx::document::LoadDocument(xml, options);
  return 0;
}
