// An element of a variable (category, statistic, base, net) with its sub-elements and picture style.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "document/named_list.h"
#include "document/value_names.h"

namespace tabulyx::document {

// The picture shown with an element's label.
struct Style {
  std::u16string_view image;  // file name under the document's image folder, or an "http:" URL
  ImagePosition image_position = ImagePosition::kLeft;
};

struct Element {
  std::u16string_view name;   // unique among its siblings (compared without regard to case)
  std::u16string_view label;  // formatted text; escaped when loaded with formatted labels and not mark-up
  ElementType type = ElementType::kCategory;
  bool has_cell_values = true;
  bool shown_on_table = true;  // a hidden element with values still takes its data position
  std::int32_t decimals = -1;  // -1: not set
  std::unique_ptr<NamedList<Element>> sub_elements;  // null when the element has none (a net has some)
  std::unique_ptr<Style> style;                      // null when the element has no Style

  // The sub-element named `name` (without regard to case); null when absent.
  const Element* FindSubElement(std::u16string_view name) const {
    return sub_elements ? sub_elements->Find(name) : nullptr;
  }
};

}  // namespace tabulyx::document
