// What a renderer asks about the axes of one table, gathered once per axis.
#include "tables_xml/axis_catalog.h"

#include <algorithm>
#include <limits>

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"
#include "tables_xml/render_error.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::tables_xml {
namespace {

// The ceiling both saturating helpers return on overflow; once a count reaches it, further sums
// and products keep it there.
constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// Leaf counts multiply down the nesting, so a hostile document could
// overflow them; they stick at the maximum instead, which the table's size
// limit then rejects.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum;
  // __builtin_add_overflow returns true when the exact sum does not fit in 64 bits, and the
  // ceiling is returned instead of the wrapped value.
  return __builtin_add_overflow(a, b, &sum) ? kSaturated : sum;
}

std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product;
  // Example: 2^40 leaves times 2^30 elements needs 70 bits, so the result is the ceiling, not a
  // small wrapped number that could pass a size check.
  return __builtin_mul_overflow(a, b, &product) ? kSaturated : product;
}

bool IsShown(xml::Node element) { return !element.AttributeEquals("ShownOnTable", "false"); }
bool HasValues(xml::Node element) { return !element.AttributeEquals("HasCellValues", "false"); }

// kShownOrWithValues keeps an element that is hidden on the table but still carries cell values.
bool Passes(xml::Node element, ElementRule rule) {
  switch (rule) {
    case ElementRule::kAll: return true;
    case ElementRule::kShown: return IsShown(element);
    case ElementRule::kWithValues: return HasValues(element);
    case ElementRule::kShownOrWithValues: return IsShown(element) || HasValues(element);
  }
  // A value outside the four enumerators passes no element.
  return false;
}

// All four rules, so a single walk fills every count; each count is stored at its enumerator's
// value, so the order here does not matter.
constexpr ElementRule kRules[] = {ElementRule::kAll, ElementRule::kShown, ElementRule::kWithValues,
                                  ElementRule::kShownOrWithValues};

// Counts the Element descendants of `node` under every rule.
void CountElements(xml::Node node, std::uint64_t counts[4]) {
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, "Element")) {
      for (ElementRule rule : kRules) {
        if (Passes(child, rule)) ++counts[static_cast<int>(rule)];
      }
    }
    // Recurses into every child, Element or not, so elements nested inside other elements are
    // counted at any depth.
    CountElements(child, counts);
  }
}

std::string NameOf(xml::Node node) { return AttributeUtf8(node, "Name").value_or(std::string()); }

}  // namespace

AxisCatalog::Facts& AxisCatalog::FactsOf(xml::Node axis) {
  // Keyed by the axis's raw node pointer: the first query of an axis default-inserts its Facts and
  // fills them in one pass over its direct children; later queries return the stored Facts without
  // walking the DOM again.
  auto [it, inserted] = facts_.try_emplace(axis.raw());
  Facts& facts = it->second;
  if (!inserted) return facts;

  // Every Heading below the ElementHeadings, in document order, each with
  // the heading it is nested in.
  struct HeadingCollector {
    static void Collect(xml::Node node, std::int64_t parent, std::vector<Heading>& out) {
      for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
        if (IsNamed(child, "Heading")) {
          out.push_back(Heading{child, parent, xml::Node()});
          // A heading's index is its position just pushed, and its descendant headings receive
          // that index as their parent; non-Heading nodes pass the current parent through
          // unchanged.
          Collect(child, static_cast<std::int64_t>(out.size()) - 1, out);
        } else {
          Collect(child, parent, out);
        }
      }
    }
  };

  // Only the axis's direct children are examined; each recognised section fills its own field and
  // any other child is ignored.
  for (xml::Node child = FirstChildElement(axis); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, "Elements")) {
      CountElements(child, facts.element_counts);
    } else if (IsNamed(child, "ElementHeadings")) {
      HeadingCollector::Collect(child, -1, facts.element_headings);
    } else if (IsNamed(child, "SubAxes")) {
      // Every Axis child is kept in sub_axes in order, but emplace never replaces, so for a
      // repeated name the map keeps the first node; sub-axes without a Name are left out of the
      // map.
      for (xml::Node sub = FirstChildElement(child, "Axis"); sub; sub = NextSiblingElement(sub, "Axis")) {
        facts.sub_axes.push_back(sub);
        if (auto name = AttributeUtf8(sub, "Name")) facts.sub_axes_by_name.emplace(std::move(*name), sub);
      }
    } else if (IsNamed(child, "AxisHeadings")) {
      for (xml::Node h = FirstChildElement(child, "Heading"); h; h = NextSiblingElement(h, "Heading")) {
        facts.axis_headings.push_back(h);
      }
    }
  }
  return facts;
}

std::uint64_t AxisCatalog::ElementCount(xml::Node axis, ElementRule rule) {
  if (!axis) return 0;
  return FactsOf(axis).element_counts[static_cast<int>(rule)];
}

std::uint64_t AxisCatalog::LeafCount(xml::Node axis, ElementRule rule) {
  if (!axis) return 0;
  Facts& facts = FactsOf(axis);  // stays valid: the map's nodes never move
  const int r = static_cast<int>(rule);
  // Memoized per rule, so an axis reached again through repeated or recursive calls is counted
  // only once.
  if (facts.leaf_counted[r]) return facts.leaf_counts[r];
  // Example: an axis with 3 elements and two sub-axes of 2 elements each, neither with sub-axes:
  // each sub-axis gives max(2,1) × 1 = 2, so below = 0 + 2 + 2 = 4 and the axis gives 3 × 4 = 12.
  std::uint64_t below = facts.sub_axes.empty() ? 1 : 0;
  for (xml::Node sub : facts.sub_axes) below = SaturatingAdd(below, LeafCount(sub, rule));
  // An axis with no element passing the rule still counts as one element, so its sub-axes' leaves
  // are not lost.
  facts.leaf_counts[r] = SaturatingMultiply(std::max<std::uint64_t>(facts.element_counts[r], 1), below);
  facts.leaf_counted[r] = true;
  return facts.leaf_counts[r];
}

std::uint64_t AxisCatalog::HiddenElementWidth(xml::Node axis) {
  const std::uint64_t elements = ElementCount(axis, ElementRule::kWithValues);
  // Leaves with values shared evenly by the elements with values: 12 leaves over 3 elements gives
  // each hidden element a width of 4.
  return elements == 0 ? 0 : LeafCount(axis, ElementRule::kWithValues) / elements;
}

std::size_t AxisCatalog::AxesAbove(xml::Node axis) {
  std::size_t count = 0;
  // Counts Axis ancestors at any distance, so an axis inside the SubAxes of a top-level axis gives
  // 1.
  for (xml::Node p = axis.Parent(); p; p = p.Parent()) {
    if (IsNamed(p, "Axis")) ++count;
  }
  return count;
}

std::size_t AxisCatalog::TreeDepth(xml::Node axis) {
  if (!axis) return 0;
  struct DeepestAxis {
    std::size_t deepest = 0;  // most Axis ancestors of any Axis seen
    void Walk(xml::Node node, std::size_t axes_on_path) {
      for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
        if (IsNamed(child, "Axis")) {
          deepest = std::max(deepest, axes_on_path);
          Walk(child, axes_on_path + 1);
        } else {
          Walk(child, axes_on_path);
        }
      }
    }
  } finder;
  // Starting at the axis's own Axis ancestors plus one counts the axis itself: for a top-level
  // axis with a sub-axis, the walk starts at 1, the sub-axis records deepest = 1, and the result
  // is 2.
  finder.Walk(axis, AxesAbove(axis) + 1);
  return 2 * finder.deepest;
}

const std::vector<xml::Node>& AxisCatalog::SubAxes(xml::Node axis) { return FactsOf(axis).sub_axes; }

xml::Node AxisCatalog::FindSubAxis(Facts& facts, const std::string& name) {
  const auto found = facts.sub_axes_by_name.find(name);
  return found == facts.sub_axes_by_name.end() ? xml::Node() : found->second;
}

void AxisCatalog::ForEachHeadedSubAxis(xml::Node axis, std::u16string_view source,
                                       const std::function<void(xml::Node sub_axis)>& visit) {
  Facts& facts = FactsOf(axis);
  // Headings are visited in document order; the first name with no matching sub-axis raises after
  // the earlier sub-axes have already been visited.
  for (std::size_t i = 0; i < facts.axis_headings.size(); ++i) {
    const std::string name = NameOf(facts.axis_headings[i]);
    const xml::Node sub = FindSubAxis(facts, name);
    if (!sub) RaiseRenderError(wording_, source, NotFoundText(wording_, u"sub axis", com::Widen(name)));
    visit(sub);
  }
}

xml::Node AxisCatalog::SubAxisOfElement(xml::Node axis, std::uint64_t heading_index, std::size_t k,
                                        std::u16string_view source) {
  Facts& facts = FactsOf(axis);
  // Example: with 2 sub-axes, heading_index 3 and k 1 the axis heading is 2 × 3 + 1 = 7, so at
  // least 8 axis headings are needed; saturation turns a huge product into an out-of-range index
  // instead of wrapping it.
  const std::uint64_t index = SaturatingAdd(SaturatingMultiply(facts.sub_axes.size(), heading_index), k);
  if (index >= facts.axis_headings.size()) {
    RaiseRenderError(wording_, source,
                     NotFoundText(wording_, u"sub axis", u"(no axis heading " + DecimalText(index + 1) + u" in axis " +
                                                             InQuotes(axis.AttributeOr("Name")) + u")"));
  }
  const std::string name = NameOf(facts.axis_headings[index]);
  const xml::Node sub = FindSubAxis(facts, name);
  if (!sub) RaiseRenderError(wording_, source, NotFoundText(wording_, u"sub axis", com::Widen(name)));
  return sub;
}

void AxisCatalog::ForEachLoopElement(xml::Node axis, std::uint64_t parent_index, bool values_allowed,
                                     const std::function<void(const LoopElement&)>& visit) {
  Facts& facts = FactsOf(axis);
  const std::uint64_t count = facts.element_counts[static_cast<int>(ElementRule::kShownOrWithValues)];
  // Element headings come in blocks of `count`, one block per parent heading: with 4 elements that
  // have a heading and parent_index 2, headings 8 to 11 are visited.
  const std::uint64_t first = SaturatingMultiply(count, parent_index);
  for (std::uint64_t i = 0; i < count; ++i) {
    LoopElement e;
    e.heading_index = SaturatingAdd(first, i);
    e.element = ResolveHeading(axis, facts, e.heading_index);
    // In range here, because ResolveHeading raises for an index past the end of the headings.
    e.heading = facts.element_headings[e.heading_index].node;
    e.shown = IsShown(e.element);
    // Values are taken only when both the caller and the element's own flag allow them.
    e.has_values = values_allowed && HasValues(e.element);
    visit(e);
  }
}

std::optional<LoopElement> AxisCatalog::LoopElementAt(xml::Node axis, std::uint64_t heading_index,
                                                     bool values_allowed) {
  Facts& facts = FactsOf(axis);
  LoopElement e;
  e.heading_index = heading_index;
  // ResolveHeading reports a missing heading, or a name that matches no element, by throwing
  // script::ScriptError; only that error becomes nullopt here.
  try {
    e.element = ResolveHeading(axis, facts, heading_index);
  } catch (const script::ScriptError&) {
    return std::nullopt;
  }
  e.heading = facts.element_headings[heading_index].node;
  e.shown = IsShown(e.element);
  e.has_values = values_allowed && HasValues(e.element);
  return e;
}

xml::Node AxisCatalog::ResolveHeading(xml::Node axis, Facts& facts, std::uint64_t index) {
  std::vector<Heading>& headings = facts.element_headings;
  // Checked before any indexing; the message numbers headings from 1.
  if (index >= headings.size()) {
    RaiseRenderError(wording_, element_source_,
                     NotFoundText(wording_, u"element", u"(no element heading " + DecimalText(index + 1) +
                                                            u" in axis " + InQuotes(axis.AttributeOr("Name")) + u")"));
  }
  // Each heading keeps the element it resolved to, so repeated visits do no search.
  if (headings[index].element) return headings[index].element;
  // Walk down from the axis through the names of the enclosing headings,
  // outermost first; headings resolved before are reused.
  std::vector<std::size_t> chain;
  std::int64_t j = static_cast<std::int64_t>(index);
  // Collects the heading and its enclosing headings, innermost first, up to the first one already
  // resolved; j ends at that heading's index, or -1 when none is resolved.
  for (; j >= 0 && !headings[j].element; j = headings[j].parent) chain.push_back(static_cast<std::size_t>(j));
  xml::Node container = j >= 0 ? headings[j].element : axis;
  // Example: heading 5 nested in top-level heading 2, neither resolved: chain is [5, 2], the walk
  // starts at the axis, finds heading 2's element there, then heading 5's element inside it, and
  // stores both.
  for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
    container = ChildElementNamed(container, NameOf(headings[*step].node));
    // A failure at any step names the requested heading in the error, and enclosing headings
    // resolved at earlier steps keep their element.
    if (!container) {
      RaiseRenderError(wording_, element_source_,
                       NotFoundText(wording_, u"element", headings[index].node.AttributeOr("Name")));
    }
    headings[*step].element = container;
  }
  return container;
}

xml::Node AxisCatalog::ChildElementNamed(xml::Node container, const std::string& name) {
  auto [it, inserted] = elements_by_name_.try_emplace(container.raw());
  NameIndex& index = it->second;
  // A container's name index is built the first time the container is searched and is reused for
  // every later name.
  if (inserted) {
    for (xml::Node child = FirstChildElement(container); child; child = NextSiblingElement(child)) {
      // Looks at elements one level below any child element (an axis's "Elements", for one);
      // emplace keeps the first element of a repeated name, and elements without a Name are not
      // indexed.
      for (xml::Node e = FirstChildElement(child, "Element"); e; e = NextSiblingElement(e, "Element")) {
        if (auto element_name = AttributeUtf8(e, "Name")) index.emplace(std::move(*element_name), e);
      }
    }
  }
  const auto found = index.find(name);
  return found == index.end() ? xml::Node() : found->second;
}

}  // namespace tabulyx::tables_xml
