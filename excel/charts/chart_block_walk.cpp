// The walk of an axis into chart blocks, heading by heading like the layout.
#include "excel/charts/chart_block_walk.h"

#include <algorithm>
#include <cstdint>

#include "excel/charts/chart_elements.h"
#include "tables_xml/render_error.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

using tables_xml::AxisCatalog;
using tables_xml::ElementRule;
using tables_xml::FirstChildElement;
using tables_xml::IsNamed;
using tables_xml::NextSiblingElement;

constexpr char16_t kSource[] = u"CRenderTable.GetChartAxisBlocks";

// `factor` times the sum of `count(sub)` over the sub-axes. Counts multiply
// down the nesting; a hostile document sticks at the maximum rather than
// wrapping round to a count that passes the checks.
template <class Count>
std::uint64_t TimesSumOver(std::uint64_t factor, const std::vector<xml::Node>& subs, Count count) {
  std::uint64_t sum = 0, product = 0;
  for (xml::Node sub : subs) {
    if (__builtin_add_overflow(sum, count(sub), &sum)) return UINT64_MAX;
  }
  return __builtin_mul_overflow(factor, sum, &product) ? UINT64_MAX : product;
}

// Elements of the axis ("Elements//Element") that are shown and have values.
std::uint64_t CountChartable(xml::Node node) {
  std::uint64_t count = 0;
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, "Element") && IsChartable(child)) ++count;
    count += CountChartable(child);
  }
  return count;
}

std::uint64_t ChartableElementCount(xml::Node axis) {
  std::uint64_t count = 0;
  for (xml::Node list = FirstChildElement(axis, "Elements"); list; list = NextSiblingElement(list, "Elements"))
    count += CountChartable(list);
  return count;
}

class BlockWalk {
 public:
  BlockWalk(AxisCatalog& catalog, const ExcelSettings& settings, BlockIndex counting, std::uint64_t expected,
            ExportCallbacks* plain_text)
      : catalog_(catalog), settings_(settings), counting_(counting), expected_(expected), plain_text_(plain_text) {}

  void Walk(xml::Node axis, std::uint64_t parent_heading, const std::u16string& path,
            const std::u16string& element_path) {
    const auto& subs = catalog_.SubAxes(axis);
    const std::u16string variable = VariableLabel(axis);
    CChartBlock* block = nullptr;
    if (subs.empty()) {
      // The block count was checked against what the headings may yield.
      if (blocks_.size() >= expected_) tables_xml::RaiseMacroError(kSource, u"Axis has more axis blocks than expected");
      block = &blocks_.emplace_back();
      block->Initialize(static_cast<std::int64_t>(ChartableElementCount(axis)), variable, path, element_path);
    }
    catalog_.ForEachLoopElement(axis, parent_heading, true, [&](const tables_xml::LoopElement& e) {
      if (counting_ == BlockIndex::kDataPosition) {
        DataPositionStep(axis, e, block, variable, path, element_path);
        return;
      }
      if (!e.shown) return;
      if (block) {
        if (e.has_values) block->AddElement(e.element, e.heading, element_index_);
        ++element_index_;
        return;
      }
      const std::u16string label = ElementLabel(e.element);
      for (size_t k = 0; k < subs.size(); ++k) {
        const xml::Node sub = catalog_.SubAxisOfElement(axis, e.heading_index, k, kSource);
        if (!e.has_values) {
          // Positions past the reference limits are never charted; clamped so the index stays a count.
          element_index_ += static_cast<std::int64_t>(std::min<std::uint64_t>(ShownLeafCount(sub), 1ull << 40));
          continue;
        }
        Walk(sub, e.heading_index, Joined(path, variable + u": " + label), Joined(element_path, label));
      }
    });
  }

  std::vector<CChartBlock> Take() { return std::move(blocks_); }

 private:
  // One element when the index counts the positions of the values: only
  // elements with values take one; a hidden one takes those of its
  // sub-tree without being charted.
  void DataPositionStep(xml::Node axis, const tables_xml::LoopElement& e, CChartBlock* block,
                        const std::u16string& variable, const std::u16string& path,
                        const std::u16string& element_path) {
    if (!e.has_values) return;
    if (block) {
      if (e.shown) block->AddElement(e.element, e.heading, element_index_);
      ++element_index_;
      return;
    }
    if (!e.shown) {
      element_index_ += static_cast<std::int64_t>(std::min<std::uint64_t>(catalog_.HiddenElementWidth(axis), 1ull << 40));
      return;
    }
    const std::u16string label = ElementLabel(e.element);
    for (size_t k = 0; k < catalog_.SubAxes(axis).size(); ++k) {
      const xml::Node sub = catalog_.SubAxisOfElement(axis, e.heading_index, k, kSource);
      Walk(sub, e.heading_index, Joined(path, variable + u": " + label), Joined(element_path, label));
    }
  }

  static std::u16string Joined(const std::u16string& head, const std::u16string& tail) {
    return head.empty() ? tail : head + u", " + tail;
  }

  // Labels go into titles joined with others: each is made plain on its
  // own, as one of them that is not well-formed mark-up ("North & South")
  // would leave the tags of the others in the joined text.
  std::u16string Plain(std::u16string text) const {
    return plain_text_ ? plain_text_->GetTextFromHtml(text) : text;
  }

  std::u16string VariableLabel(xml::Node axis) const {
    std::u16string label = axis.AttributeOr(settings_.use_variable_labels ? "Label" : "Name");
    return Plain(label.empty() ? axis.AttributeOr("Name") : label);
  }

  std::u16string ElementLabel(xml::Node element) const {
    return Plain(element.AttributeOr(settings_.use_element_labels ? "Label" : "Name"));
  }

  // The leaf positions the layout gives a variable: its shown elements times
  // the positions of its sub-axes.
  std::uint64_t ShownLeafCount(xml::Node axis) {
    const std::uint64_t shown = catalog_.ElementCount(axis, ElementRule::kShown);
    const auto& subs = catalog_.SubAxes(axis);
    if (subs.empty()) return shown;
    return TimesSumOver(shown, subs, [this](xml::Node sub) { return ShownLeafCount(sub); });
  }

  AxisCatalog& catalog_;
  const ExcelSettings& settings_;
  BlockIndex counting_;
  std::uint64_t expected_;
  ExportCallbacks* plain_text_;
  std::vector<CChartBlock> blocks_;
  std::int64_t element_index_ = 0;
};

// Blocks the axis can yield: 1 for a leaf variable; otherwise the sum over
// its sub-axes times its elements that are shown and have values (the root
// counting as one element).
std::uint64_t AxisBlockCount(xml::Node axis, AxisCatalog& catalog, bool root) {
  const auto& subs = catalog.SubAxes(axis);
  if (subs.empty()) return 1;
  return TimesSumOver(root ? 1 : ChartableElementCount(axis), subs,
                      [&catalog](xml::Node sub) { return AxisBlockCount(sub, catalog, false); });
}

}  // namespace

std::vector<CChartBlock> GetChartAxisBlocks(xml::Node axis, AxisCatalog& catalog, const ExcelSettings& settings,
                                            BlockIndex counting, ExportCallbacks* plain_text) {
  if (!axis || catalog.SubAxes(axis).empty()) return {};
  const std::uint64_t expected = AxisBlockCount(axis, catalog, true);
  if (expected == 0) tables_xml::RaiseMacroError(kSource, u"Axis has no axis blocks");
  BlockWalk walk(catalog, settings, counting, expected, plain_text);
  catalog.ForEachHeadedSubAxis(axis, kSource, [&](xml::Node sub) { walk.Walk(sub, 0, u"", u""); });
  return walk.Take();
}

}  // namespace tabulyx::excel
