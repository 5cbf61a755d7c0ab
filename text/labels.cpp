// The display texts of variables and elements: labels or names per settings.
#include "text/labels.h"

namespace tabulyx::text {
namespace {

std::u16string LabelOrName(xml::Node node, bool use_label) {
  if (use_label) {
    if (auto label = node.Attribute("Label")) return std::move(*label);
  }
  return node.AttributeOr("Name");
}

}  // namespace

std::u16string VariableText(xml::Node axis, const TextSettings& settings) {
  return LabelOrName(axis, settings.use_variable_labels);
}

std::u16string TopElementText(xml::Node element, const TextSettings& settings, bool profile_table) {
  // Unlike the side, the top does not fall back to the name when the label
  // is missing.
  const bool use_label = profile_table ? settings.use_variable_labels : settings.use_element_labels;
  return use_label ? element.AttributeOr("Label") : element.AttributeOr("Name");
}

std::u16string SideElementText(xml::Node element, const TextSettings& settings) {
  return LabelOrName(element, settings.use_element_labels);
}

}  // namespace tabulyx::text
