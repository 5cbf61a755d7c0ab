/*
 * Turns a renderer macro's error into an export failure. When someone is there to read it, the
 * error is first shown in its own box. The failure then carries the renderer's number, description
 * and source as the cause behind the deliverable's script-failed message.
 */
#include "framework/office/renderer_failure.h"

#include <memory>

#include "platform/com/bstr.h"
#include "platform/ui/message_box.h"

namespace tabulyx::framework {

std::u16string RendererErrorBoxText(const RendererError& error) {
  // The number goes through int32_t, so a failure code, whose top bit is set, prints as a negative
  // decimal.
  return u"Export error: " + com::Widen(std::to_string(static_cast<std::int32_t>(error.number))) +
         u"\r\nDescription: " + error.description + u"\r\nSource: " + error.source;
}

com::HRESULT ReportRendererFailure(CExport& exporter, const RendererError& error, std::uint32_t script_failed_message) {
  if (exporter.IsInteractive())
    exporter.ShowForeignMessage(RendererErrorBoxText(error), u"Tabulyx Export", ui::MB_ICONEXCLAMATION | ui::MB_OK);
  auto cause = std::make_shared<com::ErrorInfo>();
  cause->description = error.description;
  cause->source = error.source;
  return exporter.FailWithError(CDMComError(error.number, cause), script_failed_message, {}, false);
}

}  // namespace tabulyx::framework
