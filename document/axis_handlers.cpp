// Reading axes, headings, elements and styles.
#include "document/axis_handlers.h"

#include "document/attribute_reader.h"
#include "document/heading_links.h"
#include "document/list_handler.h"

namespace tabulyx::document {

std::unique_ptr<Handler> MakeAxesHandler(LoadState& state, NamedList<Axis>& axes) {
  // Serves both Axes and SubAxes, so axes nest to any depth through AxisHandler::Child.
  return MakeListHandler<AxisHandler>(state, axes, u"Axis");
}

AxisHandler::AxisHandler(LoadState& state, Axis& axis, const xml::SaxAttributes& attributes)
    : state_(state), axis_(axis) {
  // The name goes through state.Text and the label through state.Label, as for elements.
  axis.name = state.Text(attributes, u"Name");
  axis.label = state.Label(attributes, u"Label");
}

std::unique_ptr<Handler> AxisHandler::Child(std::u16string_view name, const xml::SaxAttributes&) {
  if (IsElement(name, u"SubAxes")) return MakeAxesHandler(state_, axis_.sub_axes);
  if (IsElement(name, u"AxisHeadings")) {
    return MakeListHandler<AxisHeadingHandler>(state_, axis_.axis_headings, u"Heading");
  }
  if (IsElement(name, u"Elements")) return MakeListHandler<ElementHandler>(state_, axis_.elements, u"Element");
  if (IsElement(name, u"ElementHeadings")) {
    return MakeListHandler<ElementHeadingHandler>(state_, axis_.element_headings, u"Heading");
  }
  return nullptr;
}

namespace {

// Elements with values in `elements` at every depth.
std::uint32_t CountWithValues(const NamedList<Element>& elements) {
  // Counts recursively. For example, top elements A (values) with sub-elements B (values) and C
  // (none), plus D (values), give 3.
  std::uint32_t count = 0;
  for (const Element& element : elements) {
    if (element.has_cell_values) ++count;
    if (element.sub_elements) count += CountWithValues(*element.sub_elements);
  }
  return count;
}

}  // namespace

void AxisHandler::End() {
  // Linking happens at the end tag, so all four child lists are complete whatever order they
  // appeared in within the file.
  LinkHeadings(axis_);
  // top_level_with_values starts at 0 and is only counted here, so End must run once per axis or
  // the section sizes double.
  for (const Element& element : axis_.elements) {
    if (element.has_cell_values) ++axis_.top_level_with_values;
  }
  // Unlike the top-level count above, this also counts sub-elements at every depth, so it is never
  // smaller.
  axis_.all_with_values = CountWithValues(axis_.elements);
}

AxisHeadingHandler::AxisHeadingHandler(LoadState& state, AxisHeading& heading,
                                       const xml::SaxAttributes& attributes) {
  heading.name = state.Text(attributes, u"Name");
}

ElementHandler::ElementHandler(LoadState& state, Element& element, const xml::SaxAttributes& attributes)
    : state_(state), element_(element) {
  element.name = state.Text(attributes, u"Name");
  element.label = state.Label(attributes, u"Label");
  // An absent Type gives 0, the position of the first name. Any name outside ElementTypeNames
  // throws message 2019.
  element.type = static_cast<ElementType>(ReadEnumeration(attributes, u"Type", ElementTypeNames(), 0));
  // Both flags default to true when absent, so elements carry values and are shown unless the
  // document says otherwise.
  element.has_cell_values = ReadBoolean(attributes, u"HasCellValues", true);
  element.shown_on_table = ReadBoolean(attributes, u"ShownOnTable", true);
  // -1 when Decimals is absent. Any text parses without failure, so "2.5" gives 2.
  element.decimals = ReadInteger(attributes, u"Decimals", -1);
}

std::unique_ptr<Handler> ElementHandler::Child(std::u16string_view name, const xml::SaxAttributes& attributes) {
  if (IsElement(name, u"SubElements")) {
    // Created on the first SubElements only; a repeated SubElements reads into the same list.
    if (!element_.sub_elements) element_.sub_elements = std::make_unique<NamedList<Element>>();
    return MakeListHandler<ElementHandler>(state_, *element_.sub_elements, u"Element");
  }
  if (IsElement(name, u"Style")) {
    element_.style = std::make_unique<Style>();  // a repeated Style replaces the first
    return std::make_unique<StyleHandler>(state_, *element_.style, attributes);
  }
  return nullptr;
}

StyleHandler::StyleHandler(LoadState& state, Style& style, const xml::SaxAttributes& attributes) {
  style.image = state.Text(attributes, u"Image");
  style.image_position =
      static_cast<ImagePosition>(ReadEnumeration(attributes, u"ImagePosition", ImagePositionNames(), 0));
}

ElementHeadingHandler::ElementHeadingHandler(LoadState& state, ElementHeading& heading,
                                             const xml::SaxAttributes& attributes)
    : state_(state), heading_(heading) {
  heading.name = state.Text(attributes, u"Name");
  heading.heading_id = state.Text(attributes, u"HeadingId");
  // Unlike the element flags, these default to false when absent.
  heading.is_sorted_on = ReadBoolean(attributes, u"IsSortedOn", false);
  heading.is_single_value = ReadBoolean(attributes, u"IsSingleValue", false);
}

std::unique_ptr<Handler> ElementHeadingHandler::Child(std::u16string_view name, const xml::SaxAttributes&) {
  if (!IsElement(name, u"SubElementHeadings")) return nullptr;
  // Created on the first SubElementHeadings only. Headings nest to any depth, since each
  // sub-heading gets an ElementHeadingHandler of its own.
  if (!heading_.sub_headings) heading_.sub_headings = std::make_unique<NamedList<ElementHeading>>();
  return MakeListHandler<ElementHeadingHandler>(state_, *heading_.sub_headings, u"Heading");
}

}  // namespace tabulyx::document
