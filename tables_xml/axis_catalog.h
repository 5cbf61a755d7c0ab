// What a renderer asks about one table's axes (the Tables XML as a DOM),
// gathered once per axis so nested visits search nothing again.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml/dom.h"
#include "tables_xml/render_error.h"

namespace tabulyx::tables_xml {

// Which of an axis's elements ("Elements//Element", nets' sub-elements
// included) a count takes.
enum class ElementRule {
  kAll,
  kShown,              // ShownOnTable is not "false"
  kWithValues,         // HasCellValues is not "false"
  kShownOrWithValues,  // the elements that have a heading
};

// One element of an axis visit: its heading, the element the heading names,
// and the flags that decide how it is laid out.
struct LoopElement {
  std::uint64_t heading_index = 0;  // index into the axis's element headings
  xml::Node heading;
  xml::Node element;
  bool shown = true;
  bool has_values = true;  // the element's own flag and its caller's
};

class AxisCatalog {
 public:
  // `element_source`: the source named by the error of a heading that names
  // no element (each renderer reports its own routine); `wording`: how the
  // renderer words its errors.
  explicit AxisCatalog(std::u16string element_source, const ErrorWording& wording = kScriptWording)
      : element_source_(std::move(element_source)), wording_(wording) {}

  // Elements under the axis passing `rule`; 0 for a null node.
  std::uint64_t ElementCount(xml::Node axis, ElementRule rule);

  // Leaves of the axis under `rule`: its elements (at least 1) times the sum
  // of its sub-axes' leaves (1 without sub-axes); saturates rather than
  // overflowing; 0 for a null node.
  std::uint64_t LeafCount(xml::Node axis, ElementRule rule);

  // Positions one hidden element of the axis takes: the leaves with values
  // below each element; 0 when the axis has no element with values.
  std::uint64_t HiddenElementWidth(xml::Node axis);

  // Number of Axis elements among the ancestors of `axis`; 0 for null.
  std::size_t AxesAbove(xml::Node axis);

  // Twice the largest number of Axis ancestors of any Axis below `axis` (two
  // lines per variable level); 0 when there is none.
  std::size_t TreeDepth(xml::Node axis);

  // The axis's "SubAxes/Axis" in document order.
  const std::vector<xml::Node>& SubAxes(xml::Node axis);

  // Calls `visit(sub_axis)` for the sub-axis named by each of the axis's
  // "AxisHeadings/Heading", in order. Throws script::ScriptError with
  // `source` and "Failed to find sub axis : <name>" (as worded) for a name
  // that matches no sub-axis.
  void ForEachHeadedSubAxis(xml::Node axis, std::u16string_view source,
                            const std::function<void(xml::Node sub_axis)>& visit);

  // Calls `visit` for each element of the axis visited with parent heading
  // index `parent_index`: element heading (count × parent_index + i) for i
  // below the count of elements that have a heading. Throws
  // script::ScriptError (the element source, "Failed to find element :
  // <name>" as worded) for a heading that is missing or names no element.
  void ForEachLoopElement(xml::Node axis, std::uint64_t parent_index, bool values_allowed,
                          const std::function<void(const LoopElement&)>& visit);

  // Element heading `heading_index` of the axis with the element it names,
  // for a renderer that passes over a heading it cannot resolve: nullopt
  // when the heading is missing or names no element.
  std::optional<LoopElement> LoopElementAt(xml::Node axis, std::uint64_t heading_index, bool values_allowed);

  // Sub-axis k of an element with heading index `heading_index`: the one
  // named by axis heading (sub-axis count × heading_index + k). Throws
  // script::ScriptError with `source` and "Failed to find sub axis : <name>"
  // (as worded) when that heading is missing or names no sub-axis.
  xml::Node SubAxisOfElement(xml::Node axis, std::uint64_t heading_index, std::size_t k,
                             std::u16string_view source);

 private:
  struct Heading {
    xml::Node node;
    std::int64_t parent = -1;  // index of the enclosing heading, -1 at the top
    xml::Node element;         // the element it names, once resolved
  };
  struct Facts {
    std::uint64_t element_counts[4] = {};
    std::uint64_t leaf_counts[4] = {};
    bool leaf_counted[4] = {};
    std::vector<xml::Node> sub_axes;
    std::unordered_map<std::string, xml::Node> sub_axes_by_name;  // first of each name
    std::vector<xml::Node> axis_headings;
    std::vector<Heading> element_headings;  // "ElementHeadings//Heading"
  };
  using NameIndex = std::unordered_map<std::string, xml::Node>;

  Facts& FactsOf(xml::Node axis);
  xml::Node FindSubAxis(Facts& facts, const std::string& name);
  xml::Node ResolveHeading(xml::Node axis, Facts& facts, std::uint64_t index);
  // The first "*/Element" child of `container` with this Name; null if none.
  xml::Node ChildElementNamed(xml::Node container, const std::string& name);

  std::u16string element_source_;
  ErrorWording wording_;
  std::unordered_map<const void*, Facts> facts_;
  std::unordered_map<const void*, NameIndex> elements_by_name_;
};

}  // namespace tabulyx::tables_xml
