// The text renderer's entry: renders a report's Tables XML into one delimited UTF-16 text file.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tabulyx::text {

// What the renderer may ask of its host.
struct TextRendererServices {
  // Shows a debug-mode message box; may be empty (nothing is shown).
  std::function<void(const std::u16string& text)> show_message;
  // Opens the written file in its associated application; false when it
  // could not. May be empty (nothing is opened).
  std::function<bool(const std::u16string& path)> launch;
};

// Renders the report to the settings' Destination and opens it when
// LaunchApplication is on (launch failures are ignored). With `debug_mode`
// it only shows the attach message and raises vbObjectError + 1 ("Switching
// to Debug Mode "), as the debug entry does. Throws script::ScriptError on
// every failure, having written nothing.
void RenderText(std::u16string_view tables_xml, std::u16string_view properties_xml, bool debug_mode,
                const TextRendererServices& services);

}  // namespace tabulyx::text
