// Lays the top axis out as a tree spread over several lines.
#include "text/top_axis_layout.h"

#include <algorithm>

#include "text/labels.h"
#include "text/quote.h"

namespace tabulyx::text {

using tables_xml::AxisCatalog;
using tables_xml::LoopElement;
namespace {

constexpr std::u16string_view kTraverseSource = u"CTable::PopulateAxisTraverse";

class TopAxisBuilder {
 public:
  TopAxisBuilder(AxisCatalog& catalog, const TextSettings& settings, bool profile_table,
                 bool include_column_headers, std::size_t tree_depth)
      : catalog_(catalog), settings_(settings), profile_table_(profile_table),
        include_column_headers_(include_column_headers), tree_depth_(tree_depth) {}

  // Lays out one variable; `axes_above` counts its Axis ancestors.
  void Visit(xml::Node axis, std::size_t axes_above, std::uint64_t parent_index, bool values_allowed) {
    const std::size_t depth = 2 * (axes_above - 1);
    Add(Quoted(VariableText(axis, settings_)), depth);
    const std::uint64_t hidden_width = catalog_.HiddenElementWidth(axis);
    const std::size_t sub_axes = catalog_.SubAxes(axis).size();
    catalog_.ForEachLoopElement(axis, parent_index, values_allowed, [&](const LoopElement& e) {
      if (!e.shown) {
        // A hidden element still owns the data positions of its leaves that
        // have values, so the columns after it find theirs.
        layout_.options.Record(OptionFor(false, e.has_values), std::max<std::uint64_t>(hidden_width, 1));
        return;
      }
      Add(BareOrQuoted(TopElementText(e.element, settings_, profile_table_), settings_.field_delimiter),
          depth + 1);
      for (std::size_t k = 0; k < sub_axes; ++k) {
        Visit(catalog_.SubAxisOfElement(axis, e.heading_index, k, kTraverseSource), axes_above + 1,
              e.heading_index, e.has_values);
      }
      if (sub_axes == 0) AddLeafColumn(e, depth);
    });
  }

  TopAxisLayout Finish() {
    for (TextLine& line : layout_.lines) line.PadRight(1);  // the side labels' column
    return std::move(layout_);
  }

 private:
  void AddLeafColumn(const LoopElement& e, std::size_t depth) {
    // Empty fields keep a shallow branch's lines in step with deeper ones.
    for (std::size_t d = depth + 2; d < tree_depth_; ++d) Add(std::u16string(), d);
    if (include_column_headers_) Add(Quoted(e.heading.AttributeOr("HeadingId")), tree_depth_);
    layout_.options.Record(OptionFor(true, e.has_values));
  }

  // Writes `text` at `depth` after every column already used at that depth
  // or below it, so a parent stands above the first column of its children.
  void Add(std::u16string text, std::size_t depth) {
    const std::size_t used_below = layout_.lines.size() > depth ? layout_.lines.back().ElementCount() : 0;
    if (layout_.lines.size() <= depth) layout_.lines.resize(depth + 1);
    TextLine& line = layout_.lines[depth];
    line.Set(std::max(used_below, line.ElementCount()), std::move(text));
  }

  AxisCatalog& catalog_;
  const TextSettings& settings_;
  const bool profile_table_;
  const bool include_column_headers_;
  const std::size_t tree_depth_;
  TopAxisLayout layout_;
};

}  // namespace

TopAxisLayout LayOutTopAxis(xml::Node top, AxisCatalog& catalog, const TextSettings& settings,
                            bool profile_table, bool include_column_headers) {
  if (!top) return {};
  TopAxisBuilder builder(catalog, settings, profile_table, include_column_headers, catalog.TreeDepth(top));
  const std::size_t axes_above = catalog.AxesAbove(top) + 1;
  catalog.ForEachHeadedSubAxis(top, u"CTable::PopulateAxes", [&](xml::Node sub) {
    builder.Visit(sub, axes_above, 0, true);
  });
  return builder.Finish();
}

}  // namespace tabulyx::text
