// An axis (root or variable) with its headings, elements and nested axes; headings are linked after loading.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "document/element.h"
#include "document/named_list.h"

namespace tabulyx::document {

struct Axis;

// A heading of ElementHeadings (or SubElementHeadings): shows one element.
struct ElementHeading {
  std::u16string_view name;        // the name of the element shown
  std::u16string_view heading_id;  // column identifier of significance tests; often empty
  bool is_sorted_on = false;
  bool is_single_value = false;
  const Element* element = nullptr;  // linked once the axis is loaded; never null in a loaded document
  std::unique_ptr<NamedList<ElementHeading>> sub_headings;  // headings of the element's sub-elements; may be null

  // The sub-element headings (an empty list when there are none).
  const NamedList<ElementHeading>& SubHeadings() const;
};

// A heading of AxisHeadings: names one of the axis's sub-axes.
struct AxisHeading {
  std::u16string_view name;
  const Axis* axis = nullptr;  // linked once the owning axis is loaded; never null in a loaded document
};

struct Axis {
  std::u16string_view name;   // "Side" or "Top" for a root axis, the variable's name otherwise
  std::u16string_view label;  // formatted text, as Element::label
  NamedList<Axis> sub_axes;
  NamedList<AxisHeading> axis_headings;
  NamedList<Element> elements;
  NamedList<ElementHeading> element_headings;
  // Counted once the axis is loaded: elements whose HasCellValues is true,
  // at the top level and at every depth; they size the axis's sections.
  std::uint32_t top_level_with_values = 0;
  std::uint32_t all_with_values = 0;

  // The element headings of section `p` (the section under the p-th element
  // heading of the parent axis, 0 at the root): top-level headings
  // p*b .. p*b+b-1, b = top_level_with_values; cut short where the list ends.
  std::span<const ElementHeading> SectionHeadings(size_t p) const;
  // The axis headings nested under the element heading of running index `g`:
  // headings k*g .. k*g+k-1, k = number of sub-axes; cut short where the list ends.
  std::span<const AxisHeading> NestedAxisHeadings(size_t g) const;
};

}  // namespace tabulyx::document
