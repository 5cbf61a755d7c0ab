// Quoting of output texts: "text" with outer spaces dropped and quotes doubled.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::text {

// Appends `text` quoted to `out`: a double quote, the text without leading and
// trailing spaces (U+0020 only) and with every double quote doubled, and a
// closing double quote. Never fails.
void AppendQuoted(std::u16string& out, std::u16string_view text);

// `text` quoted as AppendQuoted writes it. Never fails.
std::u16string Quoted(std::u16string_view text);

// A text written bare: unchanged, unless it holds `delimiter`, a double
// quote or a line break, which would split or shift its line; then quoted.
// Never fails.
std::u16string BareOrQuoted(std::u16string text, char16_t delimiter);

}  // namespace tabulyx::text
