// The errors the table renderers raise: script errors numbered vbObjectError.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulyx::tables_xml {

// Throws script::ScriptError(vbObjectError, source, description); never returns.
[[noreturn]] void RaiseRenderError(std::u16string_view source, std::u16string description);

// "'text'": a name or value set in quotes for an error description (never fails).
std::u16string InQuotes(std::u16string_view text);

// A number in decimal for an error description (never fails).
std::u16string DecimalText(std::uint64_t number);

}  // namespace tabulyx::tables_xml
