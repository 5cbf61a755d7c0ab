// The errors the table renderers raise: script errors numbered vbObjectError.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulyx::tables_xml {

// How a renderer words its errors, as the script or macro it stands for
// did: whether the description repeats the source before the text, and
// what stands between "Failed to find sub axis" (or "... element") and the
// name.
struct ErrorWording {
  bool source_in_description;
  std::u16string_view before_name;
};
// The text renderer's script: source "CTable::PopulateAxes", description
// "Failed to find sub axis : Age".
inline constexpr ErrorWording kScriptWording{false, u" : "};
// The Office renderers' macros: source "CRenderTable.PopulateAxes",
// description "CRenderTable.PopulateAxes: Failed to find sub axis Age".
inline constexpr ErrorWording kMacroWording{true, u" "};

// Throws script::ScriptError(vbObjectError, source, description); never returns.
[[noreturn]] void RaiseRenderError(std::u16string_view source, std::u16string description);
// The same with the description worded from `text`.
[[noreturn]] void RaiseRenderError(const ErrorWording& wording, std::u16string_view source, std::u16string_view text);
// An error of a macro renderer (kMacroWording).
[[noreturn]] void RaiseMacroError(std::u16string_view source, std::u16string_view text);

// "Failed to find " + what + the separator + name.
std::u16string NotFoundText(const ErrorWording& wording, std::u16string_view what, std::u16string_view name);

// "'text'": a name or value set in quotes for an error description (never fails).
std::u16string InQuotes(std::u16string_view text);

// A number in decimal for an error description (never fails).
std::u16string DecimalText(std::uint64_t number);

}  // namespace tabulyx::tables_xml
