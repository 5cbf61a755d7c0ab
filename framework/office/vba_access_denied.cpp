/*
 * Reports denied access to the VBA project. After the quit callback runs (when one is given), a
 * silent export fails with the instructions for the Office generation. An interactive one returns
 * S_OK after showing either the notice or the prompt, and then the instructions on OK. MessageText
 * loads each text through a fresh message object.
 */
#include "framework/office/vba_access_denied.h"

#include "framework/messages/message_library.h"

namespace tabulyx::framework {
namespace {

std::u16string MessageText(CExport& exporter, std::uint32_t id) {
  auto message = NewMessage(exporter.info().module, com::E_FAIL);
  message->Format(id);
  return message->GetText();
}

}  // namespace

com::HRESULT ReportVbaAccessDenied(CExport& exporter, const VbaAccessMessages& messages, bool office_2007,
                                   std::int32_t& error_code, const std::function<void()>& quit_application) {
  if (quit_application) quit_application();
  std::uint32_t instructions = office_2007 ? messages.instructions_2007 : messages.instructions_before_2007;
  // A silent export leaves error_code untouched.
  if (!exporter.IsInteractive()) return exporter.Fail(com::E_FAIL, instructions, {}, false);

  error_code = 1;
  bool show_help = false;
  // A ShowHelp property that cannot be read counts as off, so the prompt is shown instead of the
  // notice.
  if (com::Succeeded(exporter.properties().GetBool(u"ShowHelp", &show_help)) && show_help) {
    exporter.ShowMessage(MessageText(exporter, messages.notice), ui::MB_OK | ui::MB_ICONEXCLAMATION);
  } else if (exporter.ShowMessage(MessageText(exporter, messages.prompt), ui::MB_OKCANCEL | ui::MB_ICONEXCLAMATION) ==
             ui::IDOK) {
    exporter.ShowMessage(MessageText(exporter, instructions), ui::MB_OK | ui::MB_ICONINFORMATION);
  }
  return com::S_OK;
}

}  // namespace tabulyx::framework
