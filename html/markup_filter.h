// Mark-up from a report (formatted labels, annotations, descriptions) made
// safe to write into a page as it stands: formatting elements and
// attributes pass, active content never does.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::html {

// The fragment with only these elements kept: b, i, u, em, strong, sub, sup,
// br, font, span, p, div; and of their attributes only style, face, size,
// color and class (a style that could load or run anything is dropped).
// Elements that carry active or embedded content (script, style, iframe,
// object, embed, ...) are dropped with everything inside them; any other
// element loses its tags and keeps its text. Text is escaped. nullopt when
// the fragment is not well-formed mark-up (the caller then writes it as
// plain, escaped text).
std::optional<std::u16string> FilterMarkup(std::u16string_view fragment);

}  // namespace tabulyx::html
