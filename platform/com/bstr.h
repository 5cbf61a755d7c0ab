// Automation strings: UTF-16 text (BSTR) and its conversions to and from UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::com {

// A BSTR: UTF-16 code units. Null and empty strings are both empty here.
using Bstr = std::u16string;

// UTF-8 to UTF-16. Invalid byte sequences become U+FFFD, never an error.
std::u16string Widen(std::string_view utf8);

// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD, never an error.
std::string Narrow(std::u16string_view utf16);

// Appends the UTF-8 form of `utf16` to `out` (no intermediate string).
void AppendNarrow(std::string& out, std::u16string_view utf16);

// ASCII-only case folding, as the automation name lookups use for names.
char16_t AsciiLower(char16_t c);
// The text with A-Z folded to a-z (keys of case-insensitive name maps).
std::u16string AsciiLowered(std::u16string_view text);
// The value of a hexadecimal digit (0-9, a-f, A-F), or -1.
int HexDigitValue(char16_t c);
// 1 to 8 hexadecimal digits making up all of `text`; nullopt otherwise.
std::optional<std::uint32_t> ParseHexNumber(std::u16string_view text);
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);

// Full Unicode case-insensitive comparison (ICU case folding).
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
// The text case-folded as EqualsIgnoreCase compares it: the key of a map
// of names that compare without regard to case.
std::u16string FoldCase(std::u16string_view text);

}  // namespace tabulyx::com
