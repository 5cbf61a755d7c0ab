// Per element charts: one series, the categories of the other axis.
#include "excel/charts/chart_data_table.h"
#include "excel/charts/chart_labels.h"
#include "excel/charts/chart_object.h"
#include "excel/charts/chart_structures.h"

namespace tabulyx::excel {
namespace {

using office::drawingml::LegendPosition;

// Categories beyond 255 are dropped from the chart.
constexpr size_t kMaxCategories = 255;

void ElementChart(ChartRun& run, const CChartBlock* series_block, const CChartBlock* category_block,
                  const ChartMember& series) {
  // A single-value element shows its one value whatever the cell item.
  const std::u16string type = series.single_value() ? u"" : run.items.type;
  // The frequency series takes the cell item's decimals; an element uses its own from DecimalsOf.
  const std::int32_t decimals = series.frequency() ? run.items.decimals : DecimalsOf(series.element);
  const std::u16string label = series.frequency() ? run.context.words.frequency : run.ElementLabel(series.element);
  std::vector<ChartMember> categories = CategoryMembers(category_block);
  // NextChart runs only when there are categories, so a block without chartable categories takes
  // none of the chart count.
  if (categories.empty() || !run.NextChart()) return;
  if (categories.size() > kMaxCategories) categories.resize(kMaxCategories);

  run.Attempt([&] {
    if (!run.BeginChart()) return;
    // Row r + 1 holds the category labels from column 2. Row r + 2 holds the series label in
    // column 1 and its values from column 2.
    const int r = run.data_row;
    ChartDataTable data(run, r + 1);
    const int placed = data.CategoryLabels(r + 1, 2, categories);
    // With no label placed the chart is abandoned, but it stays counted.
    if (placed == 0) return;
    const std::u16string last_base = LastCategoryBaseText(run, series_block, category_block);
    data.Text(r + 2, 1, run.Plain(label + SeriesBaseText(run, series, category_block) + last_base));
    data.Values(r + 2, 2, series, categories, placed);
    data.FormatValues({r + 2, 2, r + 2, placed + 1}, type, decimals);

    ChartObject chart(run, ChartStructure::kPerElement);
    // For example, r = 0 and 4 labels placed give rows 1 to 2 and columns 1 to 5, with the first
    // row and column as labels.
    chart.SetSourceData({r + 1, 1, r + 2, placed + 1}, 1, 1);
    AddColPropLabels(run, chart.chart(), {series}, categories);
    // Pies get a legend on the right. Otherwise a last base text puts it at the bottom, an item
    // type puts it on the right, and with neither there is no legend.
    if (chart.IsPie()) chart.SetLegend(LegendPosition::Right);
    else if (!last_base.empty()) chart.SetLegend(LegendPosition::Bottom);
    else if (!type.empty()) chart.SetLegend(LegendPosition::Right);
    else chart.SetLegend(std::nullopt);

    const std::u16string category_title = AxisNameOrFrequency(run, category_block) + PathSuffix(PathOf(series_block));
    if (chart.IsPie()) {
      const std::u16string series_title =
          (series_block ? series_block->AxisName() + u": " + label : run.context.words.frequency) +
          PathSuffix(PathOf(category_block));
      // A pie has no axes, so the category and series titles go on two lines of the chart title.
      chart.SetTitle(category_title + u"\r" + series_title);
    } else {
      chart.SetTitle(AxisNameOrFrequency(run, series_block) + PathSuffix(PathOf(category_block)));
      chart.FormatValueAxis(type, decimals);
      chart.SetValueAxisTitle(type.empty() ? label : type);
      chart.SetCategoryAxisTitle(category_title);
    }
    chart.Place();
  });
  // Three rows per chart, one left blank, even when the chart was abandoned. An embedded chart's
  // own sheet was already restarted by BeginChart.
  run.data_row += 3;
}

}  // namespace

std::u16string PathSuffix(const std::u16string& path) { return path.empty() ? u"" : u": (" + path + u")"; }

std::u16string AxisNameOrFrequency(const ChartRun& run, const CChartBlock* block) {
  return block ? block->AxisName() : run.context.words.frequency;
}

std::u16string PathOf(const CChartBlock* block) { return block ? block->AxisPath() : u""; }

void MakeElementCharts(ChartRun& run, ChartKind kind) {
  run.ForEachBlockPair([&](const CChartBlock* series_block, const CChartBlock* category_block) {
    // Special elements are series only where a block has them.
    if (!series_block && kind == ChartKind::kSpecial) return;
    for (const ChartMember& series : SeriesMembers(series_block, kind))
      ElementChart(run, series_block, category_block, series);
  });
}

}  // namespace tabulyx::excel
