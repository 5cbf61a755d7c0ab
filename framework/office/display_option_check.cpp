/*
 * Checks the DisplayOption property against four fixed values. On an invalid value it resets the
 * property, shows a formatted box to an interactive user, then fails the export with the value
 * followed by the extra inserts.
 */
#include "framework/office/display_option_check.h"

#include "framework/messages/message_library.h"
#include "platform/com/bstr.h"

namespace tabulyx::framework {

com::HRESULT CheckDisplayOption(CExport& exporter, const DisplayOptionMessages& messages) {
  static constexpr const char16_t* kDisplayOptions[] = {u"Table Only", u"Table and Chart", u"Chart and Table",
                                                        u"Chart Only"};
  std::u16string option;
  // A failed read counts as an unset option.
  if (com::Failed(exporter.properties().GetString(u"DisplayOption", &option))) return com::S_OK;
  for (const char16_t* valid : kDisplayOptions) {
    if (com::EqualsIgnoreCase(option, valid)) return com::S_OK;
  }
  exporter.properties().ResetToDefault(u"DisplayOption");
  if (exporter.IsInteractive()) {
    // NewMessage picks CDMError when the module uses the message library.
    auto box = NewMessage(exporter.info().module, com::E_FAIL);
    box->Format(messages.box, {option});
    exporter.ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  std::vector<std::u16string> inserts = {option};
  inserts.insert(inserts.end(), messages.more.begin(), messages.more.end());
  return exporter.Fail(com::E_FAIL, messages.failure, inserts, false);
}

}  // namespace tabulyx::framework
