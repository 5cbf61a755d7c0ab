// Reading typed attribute values by the loader's rules; invalid values refuse the document (message 2019).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/xml/sax_reader.h"

namespace tabulyx::document {

// "true" or "false" exactly; `fallback` when absent. Throws LoadFailure
// (2019: the value, the attribute name) for any other value.
bool ReadBoolean(const xml::SaxAttributes& attributes, std::u16string_view name, bool fallback);

// Leading optional blanks and sign, then decimal digits (what follows is
// ignored); 0 without digits, clamped to the 32-bit range; `fallback` when
// absent. Never fails.
std::int32_t ReadInteger(const xml::SaxAttributes& attributes, std::u16string_view name, std::int32_t fallback);
// The same conversion of a text. Never fails.
std::int32_t ParseInteger(std::u16string_view text);

// The position in `names` of the value (matched without regard to ASCII
// case); `fallback` when absent. Throws LoadFailure (2019) for an unknown name.
unsigned ReadEnumeration(const xml::SaxAttributes& attributes, std::u16string_view name,
                         std::span<const std::u16string_view> names, unsigned fallback);

// Message 2019 for `value` of attribute `name`, each cut to 49 characters
// (never inside a surrogate pair). Throws std::bad_alloc.
[[noreturn]] void ThrowInvalidValue(std::u16string_view value, std::u16string_view name);

}  // namespace tabulyx::document
