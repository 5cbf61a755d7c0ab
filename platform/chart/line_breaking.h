// Fitting text into a width: word wrapping over a few lines (breaking
// between words, after hyphens and slashes, and between CJK characters;
// a word wider than the line is split) and ellipsizing what is left over.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/text_measurer.h"

namespace tabulyx::chart {

inline constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

// `text` shortened with an ellipsis to fit `width`; the text itself when it
// fits, empty when not even the ellipsis does.
std::string Ellipsize(const TextMeasurer& measurer, TextRole role, std::string_view text, double width);

struct WrappedText {
  std::vector<std::string> lines;
  bool truncated = false;  // the last line was ellipsized
  double width = 0;        // of the widest line
};

// `text` broken into at most `max_lines` lines of `width` pixels. Line
// breaks in the text ("\n", "\r\n") start new lines.
WrappedText WrapText(const TextMeasurer& measurer, TextRole role, std::string_view text, double width, int max_lines);

// The code points of UTF-8 text, one string each (invalid bytes stand alone).
std::vector<std::string_view> SplitCodePoints(std::string_view utf8);
// The code point a UTF-8 character holds (U+FFFD for invalid bytes).
char32_t CodePointOf(std::string_view character);

}  // namespace tabulyx::chart
