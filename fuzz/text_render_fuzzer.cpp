// A Tables XML laid out as the text export's lines with settings picked by
// the input: a report that cannot be laid out fails with a script error,
// never anything else.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/script/script_error.h"
#include "text/report_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t choice = tabulyx::fuzz::Choice(data, size);
  tabulyx::text::TextSettings settings;
  settings.display_annotations = choice & 1;
  settings.use_element_labels = choice & 2;
  settings.use_variable_labels = choice & 4;
  settings.field_delimiter = (choice & 8) ? u',' : u'\t';
  try {
    tabulyx::text::BuildReportText(tabulyx::fuzz::Text(data, size), settings);
  } catch (const tabulyx::script::ScriptError&) {
    // the renderer's own failure: reported to the caller
  }
  return 0;
}
