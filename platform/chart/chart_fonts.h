// Chart text through pango and fontconfig. Fonts are loaded once per thread
// (a pango font map is not safe to share between threads) and kept for the
// thread's life, so the thousands of charts of a report share them; widths
// of characters are cached, so laying out a chart measures text without
// shaping it again and again.
#pragma once
#include <cairo.h>

#include <string_view>

#include "platform/chart/palette.h"
#include "platform/chart/text_measurer.h"

namespace tabulyx::chart {

// The calling thread's measurer.
const TextMeasurer& ThreadTextMeasurer();

// Where a text is placed: the point `at` is the point of the text's box
// given by `anchor_x` and `anchor_y` (0 left/top, 0.5 centre, 1 right/bottom
// of the box before rotation); `degrees` turns the text about that point,
// counter-clockwise.
struct TextPlacement {
  double x = 0;
  double y = 0;
  double anchor_x = 0;
  double anchor_y = 0;
  double degrees = 0;
};

// Draws one line of text.
void DrawText(cairo_t* cr, TextRole role, std::string_view utf8, Rgb colour, const TextPlacement& where);

// Characters of `utf8` no installed font has a glyph for.
int UnknownGlyphCount(std::string_view utf8, TextRole role);

}  // namespace tabulyx::chart
