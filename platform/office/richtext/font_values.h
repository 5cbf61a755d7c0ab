// Font values as HTML writes them: colours, the FONT element's SIZE and
// the few CSS properties a formatted run carries.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/office/richtext/rich_text.h"

namespace tabulyx::office::richtext {

// A colour as 0xRRGGBB: "#rrggbb", "rrggbb", "#rgb", or one of the named
// colours of CSS 2.1 (black, silver, gray/grey, white, maroon, red, purple,
// fuchsia, green, lime, olive, yellow, navy, blue, teal, aqua, orange);
// letter case and surrounding blanks ignored. nullopt for anything else.
std::optional<std::uint32_t> ParseColor(std::u16string_view text);

// The point size of a FONT SIZE value as browsers map it: 1 to 7 (7.5, 10,
// 12, 13.5, 18, 24, 36 points), or "+n"/"-n" relative to 3, clamped to 1..7.
// nullopt when the value is not a number.
std::optional<double> FontSizeToPoints(std::u16string_view text);

// Applies an inline style ("font-weight: bold; color: #c00") to `font`:
// font-weight (bold, bolder, 600 to 900; normal, lighter, 100 to 500),
// font-style (italic, oblique; normal), text-decoration (underline,
// line-through; none), vertical-align (super, sub; baseline), color,
// font-family (the first family) and font-size (pt, px, em relative to
// `font`'s size or 12 points). Other properties and values that do not
// read are ignored.
void ApplyStyle(std::u16string_view style, RunFont& font);

// The first family of a list such as "'Times New Roman', serif"; empty
// when there is none.
std::u16string FirstFontFamily(std::u16string_view families);

}  // namespace tabulyx::office::richtext
