// Decoding a style sheet file's bytes: UTF-8 or UTF-16 little-endian, with or without mark.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::html {

// The text of a sheet file's bytes, without any byte-order mark. UTF-16 is
// recognised by its mark or, without one, by the zero bytes that ASCII
// characters leave in it; anything else is read as UTF-8 (invalid sequences
// become U+FFFD). nullopt for big-endian UTF-16, which is not supported.
std::optional<std::u16string> DecodeSheetBytes(std::string_view bytes);

}  // namespace tabulyx::html
