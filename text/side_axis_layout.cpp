// Flattens the side axis into one column of variable headers and elements.
#include "text/side_axis_layout.h"

#include <algorithm>

#include "text/labels.h"
#include "text/quote.h"

namespace tabulyx::text {

using tables_xml::AxisCatalog;
using tables_xml::LoopElement;
namespace {

constexpr std::u16string_view kTraverseSource = u"CTable::PopulateFlatAxisTraverse";

// Walks the side axis depth first and appends to one layout; Finish moves that layout out, so it
// is called once, after every Visit.
class SideAxisBuilder {
 public:
  SideAxisBuilder(AxisCatalog& catalog, const TextSettings& settings) : catalog_(catalog), settings_(settings) {}

  void Visit(xml::Node axis, std::uint64_t parent_index, bool values_allowed) {
    const std::u16string header = VariableText(axis, settings_);
    layout_.items.push_back(SideItem{Quoted(header), false});
    // After an element's nested variables the reader has lost sight of this
    // variable, so its header is repeated (unquoted) before the next element.
    bool repeat_header = false;
    // Both values are the same for every element of this axis, so they are read once before the
    // loop.
    const std::uint64_t hidden_width = catalog_.HiddenElementWidth(axis);
    const std::size_t sub_axes = catalog_.SubAxes(axis).size();
    catalog_.ForEachLoopElement(axis, parent_index, values_allowed, [&](const LoopElement& e) {
      if (!e.shown) {
        // A hidden element writes no row, yet it still takes option positions: at least one, even
        // when the hidden width is 0.
        layout_.options.Record(OptionFor(false, e.has_values), std::max<std::uint64_t>(hidden_width, 1));
        return;
      }
      if (repeat_header) {
        layout_.items.push_back(SideItem{BareOrQuoted(header, settings_.field_delimiter), false});
        repeat_header = false;
      }
      // An element is a leaf exactly when its variable has no sub-axes, and only leaves carry cell
      // values.
      layout_.items.push_back(SideItem{Quoted(SideElementText(e.element, settings_)), sub_axes == 0});
      for (std::size_t k = 0; k < sub_axes; ++k) {
        // Each nested variable is visited with this element's heading index as parent, and values
        // stay allowed only if this element has them.
        Visit(catalog_.SubAxisOfElement(axis, e.heading_index, k, kTraverseSource), e.heading_index,
              e.has_values);
      }
      if (sub_axes == 0) {
        layout_.options.Record(OptionFor(true, e.has_values));
      } else {
        repeat_header = true;
      }
    });
  }

  SideAxisLayout Finish() { return std::move(layout_); }

 private:
  AxisCatalog& catalog_;
  const TextSettings& settings_;
  SideAxisLayout layout_;
};

}  // namespace

SideAxisLayout LayOutSideAxis(xml::Node side, AxisCatalog& catalog, const TextSettings& settings) {
  if (!side) return {};
  SideAxisBuilder builder(catalog, settings);
  // The root side axis gives no header of its own; each headed sub-axis starts at parent 0 with
  // values allowed.
  catalog.ForEachHeadedSubAxis(side, u"CTable::PopulateFlatAxis", [&](xml::Node sub) {
    builder.Visit(sub, 0, true);
  });
  return builder.Finish();
}

}  // namespace tabulyx::text
