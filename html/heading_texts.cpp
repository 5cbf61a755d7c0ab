// Variable and element texts of headings.
#include "html/heading_texts.h"

namespace tabulyx::html {

std::u16string_view VariableText(const GridHeading& heading, const RenderSettings& settings) {
  const document::AxisHeading& axis_heading = *heading.axis_heading;
  // The name is used when the axis is null or its label is empty.
  if (settings.use_variable_labels && axis_heading.axis && !axis_heading.axis->label.empty())
    return axis_heading.axis->label;
  return axis_heading.name;
}

std::u16string_view ElementText(const GridHeading& heading, const RenderSettings& settings) {
  const document::Element& element = *heading.element();
  // A Profile element follows the variable-label setting instead of the element-label one. The
  // label is taken even when it is empty.
  const bool labels = element.type == document::ElementType::kProfile ? settings.use_variable_labels
                                                                      : settings.use_element_labels;
  return labels ? element.label : heading.element_heading->name;
}

}  // namespace tabulyx::html
