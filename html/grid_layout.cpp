// Layout pass: builds each root axis's heading tree from its sections and gives every heading level, span and position.
#include "html/grid_layout.h"

#include <algorithm>

namespace tabulyx::html {
namespace {

using document::Axis;
using document::AxisHeading;
using document::ElementHeading;

class AxisBuilder {
 public:
  AxisBuilder(AxisLayout& out, std::int32_t cells_per_leaf, bool horizontal, bool categories)
      : out_(out), cells_per_leaf_(cells_per_leaf), horizontal_(horizontal), categories_(categories) {}

  void Build(const Axis& root) {
    out_.root = &root;
    for (const AxisHeading& heading : root.axis_headings) {
      out_.total_span += AddAxisHeading(heading, 0, -1, 0, true, true);
    }
    out_.depth = deepest_leaf_ + 1;
    for (std::uint32_t i = 0; i < out_.headings.size(); ++i) {
      GridHeading& heading = out_.headings[i];
      if (!heading.listed || !heading.leaf) continue;
      heading.position = static_cast<std::int32_t>(out_.leaves.size());
      out_.leaves.push_back(i);
    }
  }

 private:
  std::int32_t Push(GridHeading heading) {
    out_.headings.push_back(heading);
    return static_cast<std::int32_t>(out_.headings.size() - 1);
  }

  // Adds the axis heading and its section `section` of element headings;
  // returns its span.
  std::int32_t AddAxisHeading(const AxisHeading& heading, size_t section, std::int32_t parent, std::int32_t level,
                              bool shown, bool listed) {
    const std::int32_t self = Push({.axis_heading = &heading, .parent = parent, .level = level, .listed = listed});
    const Axis* axis = heading.axis;
    std::int32_t span = 0;
    bool any_leaf = false;
    if (axis != nullptr) {
      // The running index counts every heading with values, at every depth,
      // so that it selects the nested axis headings of each.
      size_t global = section * axis->all_with_values;
      bool first = true;
      for (const ElementHeading& child : axis->SectionHeadings(section)) {
        // Without categories the elements share the axis heading's level and
        // only the first one's nested axes are shown.
        const bool nested_listed = listed && !categories_ && first;
        first = false;
        SectionSpan laid = AddElementHeading(child, axis, global, self, categories_ ? level + 1 : level, 0, shown,
                                             listed && categories_, nested_listed);
        span += laid.total;
        any_leaf = any_leaf || out_.headings[laid.index].leaf;
        ++global;
      }
    }
    GridHeading& me = out_.headings[self];
    if (categories_) {
      me.span = span;
    } else {
      me.span = 1;
      me.leaf = any_leaf;
    }
    return me.span;
  }

  struct SectionSpan {
    std::int32_t index;  // the element heading's place in the list
    std::int32_t total;  // its span plus those of its sub-element headings at every depth
  };

  // Adds an element heading with its nested axis headings (selected by the
  // running index `global`) and its sub-element headings, each of which
  // advances `global` by one.
  SectionSpan AddElementHeading(const ElementHeading& heading, const Axis* axis, size_t& global,
                                std::int32_t axis_parent, std::int32_t level, std::int32_t sub_level, bool inherited,
                                bool listed, bool nested_listed) {
    const std::int32_t self = Push({.element_heading = &heading,
                                    .parent = axis_parent,
                                    .level = level,
                                    .sub_level = sub_level,
                                    .listed = listed});
    const bool shown = inherited && heading.element->shown_on_table;
    std::int32_t span = 0;
    bool has_nested = false;
    for (const AxisHeading& nested : axis->NestedAxisHeadings(global)) {
      has_nested = true;
      const std::int32_t child = AddAxisHeading(nested, global, self, level + 1, shown, listed || nested_listed);
      span += child;
      // A horizontal side axis gives each nested variable a label row of its own.
      if (horizontal_ && child > 0) ++span;
    }
    if (!has_nested) {
      span = shown ? cells_per_leaf_ : 0;
      deepest_leaf_ = std::max(deepest_leaf_, level);
    }
    out_.headings[self].leaf = !has_nested;
    out_.headings[self].span = span;

    std::int32_t total = span;
    for (const ElementHeading& sub : heading.SubHeadings()) {
      ++global;
      total += AddElementHeading(sub, axis, global, axis_parent, level, sub_level + 1, inherited, listed, false).total;
    }
    return {self, total};
  }

  AxisLayout& out_;
  std::int32_t cells_per_leaf_;
  bool horizontal_;
  bool categories_;
  std::int32_t deepest_leaf_ = 0;
};

}  // namespace

GridLayout LayoutGrid(const document::Table& table, const RenderSettings& settings) {
  GridLayout layout;
  layout.has_values = table.HasValues();
  layout.cell_items = table.DisplayCellItems().size();
  if (const Axis* side = table.SideAxis()) {
    // Each side leaf takes one row per cell item when the values are shown.
    const bool rows_per_item = settings.include_categories && settings.include_cell_values;
    const auto cells = static_cast<std::int32_t>(rows_per_item ? layout.cell_items : 1);
    AxisBuilder(layout.side, cells, settings.horizontal_side_axis, settings.include_categories).Build(*side);
  }
  if (const Axis* top = table.TopAxis()) {
    AxisBuilder(layout.top, 1, false, settings.include_categories).Build(*top);
  }
  return layout;
}

}  // namespace tabulyx::html
