// Id paths of laid-out headings: each is its parent's path plus its own name, so one pre-order pass builds all.
#include "html/grid_paths.h"

namespace tabulyx::html {

GridPaths::GridPaths(const AxisLayout& axis) {
  ends_.reserve(axis.headings.size());
  for (const GridHeading& heading : axis.headings) {
    // The parent comes earlier in pre-order, so its path is already there;
    // it is copied by position because appending may move text_.
    if (heading.parent >= 0) {
      const std::uint32_t start = heading.parent == 0 ? 0 : ends_[heading.parent - 1];
      text_.append(text_, start, ends_[heading.parent] - start);
    }
    if (heading.element_heading != nullptr) {
      text_ += u'{';
      text_.append(heading.element_heading->name);
      text_ += u'}';
    } else {
      if (heading.parent >= 0) text_ += u'>';
      text_.append(heading.axis_heading->name);
    }
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
}

std::u16string_view GridPaths::Path(std::int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= ends_.size()) return {};
  const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
  return std::u16string_view(text_).substr(start, ends_[index] - start);
}

}  // namespace tabulyx::html
