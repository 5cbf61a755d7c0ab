// The message formatter working from a string: "%1!s!" takes the first
// insert as text, "%2" the second, and so on (FormatMessage's insert rules).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::framework {

// Fills the inserts of `pattern`. Besides "%n" and "%n!fmt!" (the format
// letter is ignored: inserts are texts), "%%" gives "%", "%n" with the
// letter n a line break, "%r" a carriage return, "%t" a tab, "%b" a blank,
// "%." and "%!" themselves, and "%0" ends the text. A missing insert
// becomes empty text.
std::u16string FormatInserts(std::u16string_view pattern, const std::vector<std::u16string>& inserts);

}  // namespace tabulyx::framework
