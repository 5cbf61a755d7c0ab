// Character references of HTML text and attribute values.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::richtext {

// Resolves character references in `text`: named ("&amp;", the HTML 4 set
// and "&apos;"), decimal ("&#38;") and hexadecimal ("&#x26;"; the ";" may be
// missing after a number). A reference that names nothing stays as written;
// a number that is no character gives U+FFFD.
std::u16string ResolveEntities(std::u16string_view text);

}  // namespace tabulyx::office::richtext
