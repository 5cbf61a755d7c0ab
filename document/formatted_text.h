// Deciding whether a formatted text is mark-up, and escaping it when it is not.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::document {

// True when `text` has none of '&', '<', '>', '\'' or parses as XML content
// when wrapped in one element. Throws std::bad_alloc.
bool IsWellFormed(std::u16string_view text);

// `text` with '&', '<', '>' (and with `escape_quotes` '"' and '\'') as
// entities and every character outside printable ASCII as a hexadecimal
// character reference: "&#x%04X;", or "&#x%06X;" for a surrogate pair; an
// unpaired surrogate gets its own four-digit reference. Throws std::bad_alloc.
std::u16string EscapeText(std::u16string_view text, bool escape_quotes);

// The text to keep for formatted text: `text` itself when well-formed,
// otherwise its escaped form (quotes left alone) stored in `scratch`.
// Throws std::bad_alloc.
std::u16string_view NormaliseFormatted(std::u16string_view text, std::u16string& scratch);

// The plain text of formatted text: for mark-up its character data with
// entities resolved and a line break for each "br" element; any other text
// as it stands. Throws std::bad_alloc.
std::u16string PlainText(std::u16string_view text);

}  // namespace tabulyx::document
