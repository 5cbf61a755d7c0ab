// The variables of a laid-out axis that charts can be drawn for, with their
// element groups, texts and context paths.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "html/grid_layout.h"
#include "html/render_settings.h"

namespace tabulyx::html {

// One chartable variable: an axis heading whose element headings are
// leaves. A variable nested under several elements is one chartable
// variable per element.
struct ChartVariable {
  std::int32_t heading = -1;           // the axis heading in the axis's headings
  std::vector<std::int32_t> categories;  // qualifying category element headings, in order
  std::vector<std::int32_t> specials;    // qualifying special element headings
  std::vector<std::int32_t> bases;       // base element headings
};

// The headings of one root axis with the links charts follow.
class ChartAxis {
 public:
  // `axis` and `settings` must outlive this object.
  ChartAxis(const AxisLayout& axis, const RenderSettings& settings);

  const AxisLayout& layout() const { return axis_; }
  const GridHeading& heading(std::int32_t index) const { return axis_.headings[static_cast<size_t>(index)]; }
  // The chartable variables in display order; empty for an absent axis.
  const std::vector<ChartVariable>& variables() const { return variables_; }

  // The plain text of an axis heading's variable text.
  std::u16string VariableText(std::int32_t heading) const;
  // The plain text of an element heading's element text.
  std::u16string ElementText(std::int32_t heading) const;
  // The context path of a variable: empty at the root; under element x of
  // variable V, V's path, ", " when that is not empty, V's text, ": " and
  // x's text.
  std::u16string ContextPath(std::int32_t heading) const;
  // An element's text prefixed with the texts of the elements it is nested
  // under, outermost first, joined with ", ".
  std::u16string NestedElementText(std::int32_t heading) const;
  // The value row (side) or column (top) of an element heading; -1 when it
  // has none.
  std::int32_t Position(std::int32_t heading) const { return this->heading(heading).position; }
  bool IsSingleValue(std::int32_t heading) const;

 private:
  void Collect(std::int32_t axis_heading);

  const AxisLayout& axis_;
  const RenderSettings& settings_;
  std::vector<std::vector<std::int32_t>> children_;  // per heading, in pre-order
  std::vector<ChartVariable> variables_;
};

}  // namespace tabulyx::html
