// The "HTML Format" clipboard payload (CF_HTML): a header of byte offsets,
// then the HTML with the fragment between two marker comments. Writing
// follows one fixed layout; reading accepts what other writers put there.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::clipboard {

// The registered name of the format.
inline constexpr char16_t kHtmlFormatName[] = u"HTML Format";

// The payload for a UTF-8 fragment, laid out as:
//   Version:0.9, StartHTML, EndHTML, StartFragment, EndFragment,
//   StartSelection, EndSelection (each number eight digits, a byte offset
//   into the payload), "<html><body>", "<!--StartFragment -->", the
//   fragment, "<!--EndFragment-->", "</body>", "</html>",
// every line ending in CR LF except the last. StartFragment and EndFragment
// (and the selection, which repeats them) point at the two marker comments;
// the offsets are those of the comments this function writes, so a fragment
// that itself contains marker text cannot shift them. Never fails.
std::string BuildHtmlFormat(std::string_view fragment_utf8);

// The fragment of a payload: the bytes between StartFragment and
// EndFragment, with marker comments at either end taken off. The offsets may
// have any number of digits, header lines may end in CR LF, LF or CR.
// Without usable fragment offsets the marker comments delimit the fragment.
// nullopt when the payload has neither (not an HTML Format payload).
std::optional<std::string> ReadHtmlFragment(std::string_view payload);

}  // namespace tabulyx::clipboard
