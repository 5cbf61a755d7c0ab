// How chart layout sees text: widths and line heights per text role. The
// layout functions take a measurer, so they can be checked without fonts
// (tests measure with a fixed advance per character).
#pragma once
#include <string_view>

namespace tabulyx::chart {

enum class TextRole { kTitle, kAxisTitle, kTickLabel, kLegend, kSliceLabel, kNote };
inline constexpr int kTextRoleCount = 6;

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of `utf8` set on one line.
  virtual double Width(std::string_view utf8, TextRole role) const = 0;
  // Height in pixels of one line of text.
  virtual double LineHeight(TextRole role) const = 0;
};

}  // namespace tabulyx::chart
