// CopyHTMLToClipboard: an HTML fragment put on the clipboard in the
// "HTML Format", for a renderer to paste with paste-special.
#pragma once
#include <string_view>

#include "platform/clipboard/clipboard.h"
#include "platform/com/hresult.h"

namespace tabulyx::framework {

// Replaces the clipboard's contents with the HTML Format payload of
// `fragment` (platform/clipboard/html_format.h) followed by its terminating
// zero. S_OK also when the clipboard is held open by someone else (it is
// then left as it was); E_OUTOFMEMORY when the payload cannot be built.
com::HRESULT CopyHtmlToClipboard(std::u16string_view fragment,
                                 clipboard::Clipboard& board = clipboard::ProcessClipboard());

}  // namespace tabulyx::framework
