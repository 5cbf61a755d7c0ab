// The renderer's own HTML clipboard writer (CClipBoard), for a run of the
// entry macro without an export object to put annotations on the clipboard.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::word {

inline constexpr char16_t kDefaultStartContext[] = u"<HTML><BODY>";
inline constexpr char16_t kDefaultEndContext[] = u"</BODY></HTML>";

// The "HTML Format" payload in this writer's layout: "Version:1.0" and the
// four offsets StartHTML, EndHTML, StartFragment and EndFragment as ten
// digits each, every header line ended by CR LF, then the start context,
// "<!--StartFragment -->", the fragment, "<!--EndFragment -->" and the end
// context, in UTF-8. The offsets count bytes; the fragment offsets point at
// the two marker comments.
std::string ClipBoardPayload(std::u16string_view fragment, std::u16string_view start_context = kDefaultStartContext,
                             std::u16string_view end_context = kDefaultEndContext);

// CopyHTMLToClipboard: the payload replaces what the process clipboard held
// ("HTML Format" registered once). Nothing happens while someone else holds
// the clipboard open.
void CopyHtmlToClipboard(std::u16string_view fragment, std::u16string_view start_context = kDefaultStartContext,
                         std::u16string_view end_context = kDefaultEndContext);

}  // namespace tabulyx::word
