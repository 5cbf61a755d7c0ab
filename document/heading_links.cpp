// Resolution of heading names once an axis is complete.
#include "document/heading_links.h"

#include <string>

#include "document/load_error.h"

namespace tabulyx::document {
namespace {

[[noreturn]] void ThrowMissing(std::u16string_view name) {
  throw LoadFailure{Message{kMessageItemMissing, {std::u16string(name)}}};
}

// Each sub-heading list is resolved against the sub-elements of the element its parent heading
// named. For example, heading "A" with sub-heading "b" needs element A with a sub-element b. A
// null list makes every heading in it missing.
void LinkElementHeadings(NamedList<ElementHeading>& headings, const NamedList<Element>* elements) {
  for (size_t i = 0; i < headings.size(); ++i) {
    ElementHeading& heading = headings[i];
    const Element* element = elements ? elements->Find(heading.name) : nullptr;
    if (element == nullptr) ThrowMissing(heading.name);
    heading.element = element;
    // element is never null here, because ThrowMissing does not return.
    if (heading.sub_headings) LinkElementHeadings(*heading.sub_headings, element->sub_elements.get());
  }
}

}  // namespace

// Find answers null before Seal(), so both lists must already be sealed. The first missing name
// throws and leaves the earlier links set.
void LinkHeadings(Axis& axis) {
  LinkElementHeadings(axis.element_headings, &axis.elements);
  for (size_t i = 0; i < axis.axis_headings.size(); ++i) {
    AxisHeading& heading = axis.axis_headings[i];
    heading.axis = axis.sub_axes.Find(heading.name);
    if (heading.axis == nullptr) ThrowMissing(heading.name);
  }
}

}  // namespace tabulyx::document
