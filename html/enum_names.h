// Lookups between the type library's enumeration members and their English setting names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::html {

// The value of the member of `enumeration` (e.g. u"LayoutStyle") whose
// English name equals `name` without regard to case; nullopt when the
// enumeration has no such member or does not exist.
std::optional<std::int32_t> EnumValueOf(std::u16string_view enumeration, std::u16string_view name);

// The English name of the member of `enumeration` with `value`; empty when
// there is none.
std::u16string EnumNameOf(std::u16string_view enumeration, std::int32_t value);

}  // namespace tabulyx::html
