// Base texts and column-proportion labels.
#include "excel/charts/chart_labels.h"

#include "platform/com/bstr.h"

namespace tabulyx::excel {
namespace {

// The first base element of the block and the cell item its base is in (0
// for a single-value element); nullopt when there is none or no base item.
std::optional<std::pair<ChartMember, int>> FirstBase(const ChartRun& run, const CChartBlock* block) {
  // Only the first base element in the block is used; later ones are never examined.
  if (!block) return std::nullopt;
  for (std::int64_t i = 0; i < block->ElementCount(); ++i) {
    if (!IsBaseElement(block->ElementNode(i))) continue;
    const ChartMember base{block->ElementIndex(i), block->ElementNode(i), block->ElementHeading(i)};
    if (base.single_value()) return std::pair{base, 0};
    // A multi-value base with no base cell item gives nothing, even if a later base element is
    // single-value.
    if (!run.items.base) return std::nullopt;
    return std::pair{base, *run.items.base};
  }
  return std::nullopt;
}

}  // namespace

// The value is read at the series' row and the base element's column. Example: a value "250" gives
// " (250)".
std::u16string SeriesBaseText(const ChartRun& run, const ChartMember& series, const CChartBlock* category_block) {
  if (!run.settings.display_series_base) return {};
  const auto base = FirstBase(run, category_block);
  if (!base) return {};
  // A single-value series holds its base in item 0 whatever the base item is.
  const int item = series.single_value() ? 0 : base->second;
  const std::u16string value = run.ValueText(series.index, base->first.index, item);
  return value.empty() ? u"" : u" (" + value + u")";
}

// Here the base element of the series block gives the row and the last category the column.
// Example: " (Female : 120)".
std::u16string LastCategoryBaseText(const ChartRun& run, const CChartBlock* series_block,
                                    const CChartBlock* category_block) {
  if (!run.settings.display_last_category_base) return {};
  const auto base = FirstBase(run, series_block);
  if (!base) return {};
  const std::vector<ChartMember> categories = CategoryMembers(category_block);
  // A last category that is the "Frequency" one has no element to read a base for.
  if (categories.empty() || categories.back().frequency()) return {};
  const ChartMember& last = categories.back();
  const std::u16string value = run.ValueText(base->first.index, last.index, base->second);
  return value.empty() ? u"" : u" (" + run.ElementLabel(last.element) + u" : " + value + u")";
}

// The heading is added only when column proportions are charted, the item exists and the member
// has a heading; a missing HeadingId gives an empty string.
std::u16string ColPropHeading(const ChartRun& run, const ChartMember& member) {
  if (!run.settings.chart_col_prop_results || !run.items.col_prop || !member.heading) return {};
  const std::optional<std::u16string> id = member.heading.Attribute("HeadingId");
  return id ? u": " + *id : u"";
}

void AddColPropLabels(const ChartRun& run, office::drawingml::Chart& chart, const std::vector<ChartMember>& series,
                      const std::vector<ChartMember>& categories, size_t first_series, size_t first_point) {
  if (!run.settings.chart_col_prop_results || !run.items.col_prop) return;
  for (size_t i = 0; i < series.size(); ++i) {
    if (series[i].single_value()) continue;
    for (size_t j = 0; j < categories.size(); ++j) {
      if (categories[j].single_value()) continue;
      const std::u16string letters = run.ValueText(series[i].index, categories[j].index, *run.items.col_prop);
      // Letters starting with "*" and empty cells get no label.
      if (letters.empty() || letters.front() == u'*') continue;
      // A point the chart does not have (cut by the limits) gets no label.
      (void)chart.SetPointLabel(first_series + i, first_point + j, com::Narrow(letters));
    }
  }
}

}  // namespace tabulyx::excel
