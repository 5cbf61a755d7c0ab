// The text renderer's entry: settings, layout, saving and launching.
#include "text/text_renderer.h"

#include "platform/com/hresult.h"
#include "platform/script/script_error.h"
#include "text/report_file.h"
#include "text/report_text.h"
#include "text/text_settings.h"

namespace tabulyx::text {
namespace {

// Opening the file is a courtesy: whatever goes wrong, the export stands.
// Within an export the file is not in place yet; the launcher opens it once
// it is.
void LaunchReport(const std::u16string& path, const TextRendererServices& services) {
  if (!services.launch) return;
  try {
    services.launch(path);
  } catch (...) {
  }
}

}  // namespace

void RenderText(std::u16string_view tables_xml, std::u16string_view properties_xml, bool debug_mode,
                const TextRendererServices& services) {
  if (debug_mode) {
    // The break gives a script debugger its chance to attach; there is no
    // resuming past it here.
    if (services.show_message) services.show_message(u"DEBUG === ATTACH TO PROCESS NOW === DEBUG");
    throw script::ScriptError(com::VB_OBJECT_ERROR + 1, u"Switching to Debug Mode ",
                              u": Press the 'break' button");
  }
  const TextSettings settings = ReadTextSettings(properties_xml);
  const std::u16string text = BuildReportText(tables_xml, settings);
  SaveReport(text, settings);
  if (settings.launch_application) LaunchReport(settings.destination, services);
}

}  // namespace tabulyx::text
