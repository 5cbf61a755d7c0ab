// Chartable variables and their element groups.
#include "html/charts/chart_variables.h"

#include "document/formatted_text.h"
#include "html/heading_texts.h"

namespace tabulyx::html {
namespace {

using document::ElementType;

// These element types become the chart's categories.
bool IsCategoryType(ElementType type) {
  return type == ElementType::kCategory || type == ElementType::kCombine || type == ElementType::kExpression;
}

// These are statistics and totals, kept in a variable's specials apart from its categories.
bool IsSpecialType(ElementType type) {
  switch (type) {
    case ElementType::kMean: case ElementType::kStdDev: case ElementType::kStdErr: case ElementType::kSampleVar:
    case ElementType::kTotal: case ElementType::kSubTotal: case ElementType::kMinimum: case ElementType::kMaximum:
    case ElementType::kOtherDerived: case ElementType::kNumeric: case ElementType::kDerived: case ElementType::kSum:
    case ElementType::kMedian: case ElementType::kPercentile: case ElementType::kMode:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Each heading's child list is built from parent indices in ascending order, so children keep
// heading order.
ChartAxis::ChartAxis(const AxisLayout& axis, const RenderSettings& settings)
    : axis_(axis), settings_(settings), children_(axis.headings.size()) {
  for (size_t i = 0; i < axis.headings.size(); ++i) {
    const std::int32_t parent = axis.headings[i].parent;
    if (parent >= 0) children_[static_cast<size_t>(parent)].push_back(static_cast<std::int32_t>(i));
  }
  // Only root axis headings start a walk; nested variables are reached through Collect.
  for (size_t i = 0; i < axis.headings.size(); ++i) {
    if (axis.headings[i].parent < 0 && axis.headings[i].axis_heading) Collect(static_cast<std::int32_t>(i));
  }
}

// An axis heading whose elements are all leaves becomes one variable. Otherwise the walk descends
// into the variables under every element, and this heading yields none, not even for its leaf
// elements.
void ChartAxis::Collect(std::int32_t axis_heading) {
  const auto& elements = children_[static_cast<size_t>(axis_heading)];
  bool leaves = true;
  // An axis heading with no elements counts as all leaves and yields an empty variable.
  for (std::int32_t e : elements) leaves = leaves && !children_[static_cast<size_t>(e)].size();
  if (!leaves) {
    // The variables nested below each element count once per element.
    for (std::int32_t e : elements) {
      for (std::int32_t nested : children_[static_cast<size_t>(e)]) Collect(nested);
    }
    return;
  }
  ChartVariable variable;
  variable.heading = axis_heading;
  for (std::int32_t e : elements) {
    const GridHeading& h = heading(e);
    const document::Element& element = *h.element();
    // Elements with no cell values or no positive span have nothing to chart.
    if (!element.has_cell_values || h.span <= 0) continue;
    // Bases are kept even when they are not shown; other elements must be shown, and types that
    // are neither category nor special are dropped.
    if (element.type == ElementType::kBase || element.type == ElementType::kUnweightedBase) {
      variable.bases.push_back(e);
    } else if (element.shown_on_table) {
      if (IsCategoryType(element.type)) variable.categories.push_back(e);
      else if (IsSpecialType(element.type)) variable.specials.push_back(e);
    }
  }
  variables_.push_back(std::move(variable));
}

std::u16string ChartAxis::VariableText(std::int32_t index) const {
  return document::PlainText(html::VariableText(heading(index), settings_));
}

std::u16string ChartAxis::ElementText(std::int32_t index) const {
  return document::PlainText(html::ElementText(heading(index), settings_));
}

bool ChartAxis::IsSingleValue(std::int32_t index) const {
  const GridHeading& h = heading(index);
  return h.element_heading && h.element_heading->is_single_value;
}

// The path climbs two levels per step (element, then variable) and recurses so the outermost comes
// first; for example, V under element x of root R gives "R: x".
std::u16string ChartAxis::ContextPath(std::int32_t axis_heading) const {
  const std::int32_t element = heading(axis_heading).parent;
  if (element < 0) return {};
  const std::int32_t variable = heading(element).parent;
  std::u16string path = ContextPath(variable);
  if (!path.empty()) path += u", ";
  path += VariableText(variable);
  path += u": ";
  path += ElementText(element);
  return path;
}

std::u16string ChartAxis::NestedElementText(std::int32_t element) const {
  std::u16string text = ElementText(element);
  // Each enclosing variable's parent element is added in front; the loop stops at a root variable,
  // so an element of a root variable returns only its own text.
  for (std::int32_t variable = heading(element).parent; variable >= 0;) {
    const std::int32_t outer = heading(variable).parent;
    if (outer < 0) break;
    text = ElementText(outer) + u", " + text;
    variable = heading(outer).parent;
  }
  return text;
}

}  // namespace tabulyx::html
