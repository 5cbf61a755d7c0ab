// The fragment is converted to UTF-8 (unpaired surrogates become U+FFFD, so
// the conversion itself cannot fail) and framed by the payload header.
#include "framework/office/html_clipboard_copy.h"

#include <new>

#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"

namespace tabulyx::framework {

com::HRESULT CopyHtmlToClipboard(std::u16string_view fragment, clipboard::Clipboard& board) {
  try {
    std::string payload = clipboard::BuildHtmlFormat(com::Narrow(fragment));
    payload += '\0';
    clipboard::FormatId format = board.RegisterFormat(clipboard::kHtmlFormatName);
    auto session = board.Open();
    if (!session) return com::S_OK;  // someone else holds the clipboard: nothing is copied
    session->Empty();
    session->SetData(format, std::move(payload));
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
  return com::S_OK;
}

}  // namespace tabulyx::framework
