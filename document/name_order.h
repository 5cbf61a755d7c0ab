// Case-insensitive comparison of names, as the model's name lookups use it.
#pragma once
#include <string_view>

namespace tabulyx::document {

// Orders two names by their case-folded code points (simple Unicode case
// folding); negative, zero or positive like memcmp. Never fails.
int CompareNamesIgnoreCase(std::u16string_view a, std::u16string_view b);

// Whether two names are equal without regard to case. Never fails.
inline bool NamesEqualIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return CompareNamesIgnoreCase(a, b) == 0;
}

}  // namespace tabulyx::document
