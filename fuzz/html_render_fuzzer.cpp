// A Tables XML rendered as one HTML page into a string, with the switches
// that change the grid and the labels picked by the input. Charts are
// left out: they draw through the chart component, fuzzed on its own.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "html/grid_writer.h"
#include "html/html_renderer.h"
#include "platform/com/bstr.h"

namespace {

tabulyx::html::RendererServices Services() {
  tabulyx::html::RendererServices services;
  services.document_string = [](std::uint32_t id, std::int32_t) {
    return u"string " + tabulyx::com::Widen(std::to_string(id));
  };
  services.format_message = [](std::uint32_t id, const tabulyx::framework::Inserts&) {
    return u"message " + tabulyx::com::Widen(std::to_string(id));
  };
  services.write_grid = &tabulyx::html::WriteTableGrid;
  return services;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t choice = tabulyx::fuzz::Choice(data, size);
  tabulyx::html::HtmlRenderer renderer(Services());
  tabulyx::html::RenderSettings& s = renderer.settings();
  s.display_option = 0;  // Table Only
  s.embed_css = false;
  s.use_formatted_labels = choice & 1;
  s.horizontal_side_axis = choice & 2;
  s.include_element_ids = choice & 4;
  s.display_annotations = choice & 8;
  s.use_element_labels = choice & 16;
  s.use_variable_labels = choice & 32;
  s.indent_output = choice & 64;
  s.use_styles = choice & 128;
  std::u16string page;
  renderer.Render(tabulyx::fuzz::Text(data, size), tabulyx::html::PageTarget{u"", &page});
  return 0;
}
