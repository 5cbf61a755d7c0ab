// The id paths of a laid-out axis ("G{M}>H{X}"), built once per table into one pooled string.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/grid_layout.h"

namespace tabulyx::html {

// Paths of every heading of one axis: an axis heading's path is the path of
// the element heading it is nested under + ">" + its name (just its name at
// the root); an element heading's path is its axis heading's path + "{" +
// its name + "}".
class GridPaths {
 public:
  // Builds the paths of `axis` in one pass over its pre-ordered headings.
  // Never fails (memory exhaustion aside).
  explicit GridPaths(const AxisLayout& axis);
  // The path of heading `index`; empty for an index outside the axis.
  std::u16string_view Path(std::int32_t index) const;

 private:
  std::u16string text_;
  std::vector<std::uint32_t> ends_;  // per heading: end of its path in text_ (it starts at the previous end)
};

}  // namespace tabulyx::html
