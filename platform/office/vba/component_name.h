// The names the VBA editor accepts for a component: at most 31 characters,
// a letter first, then letters, digits and underscores.
#pragma once
#include <string_view>

namespace tabulyx::office::vba {

constexpr size_t kMaxComponentName = 31;

// True when `name` may name a component (uniqueness is the project's check).
// Letters beyond ASCII count as letters, as in VBA identifiers.
bool IsValidComponentName(std::u16string_view name);

}  // namespace tabulyx::office::vba
