// Small accessors of the axis model: sub-element headings and the slices that form sections.
#include "document/axis.h"

#include <algorithm>

namespace tabulyx::document {
namespace {

// Entries first .. first+count-1 of `items`, cut to what exists, so that a
// document with fewer headings than its elements call for is never read past its end.
template <class T>
std::span<const T> Slice(std::span<const T> items, size_t first, size_t count) {
  if (first >= items.size()) return {};
  return items.subspan(first, std::min(count, items.size() - first));
}

}  // namespace

const NamedList<ElementHeading>& ElementHeading::SubHeadings() const {
  static const NamedList<ElementHeading> kNone;
  return sub_headings ? *sub_headings : kNone;
}

std::span<const ElementHeading> Axis::SectionHeadings(size_t p) const {
  return Slice(element_headings.items(), p * top_level_with_values, top_level_with_values);
}

std::span<const AxisHeading> Axis::NestedAxisHeadings(size_t g) const {
  return Slice(axis_headings.items(), g * sub_axes.size(), sub_axes.size());
}

}  // namespace tabulyx::document
