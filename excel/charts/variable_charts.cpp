// Per variable charts: the series of one block over the categories of another.
#include "excel/charts/chart_data_table.h"
#include "excel/charts/chart_labels.h"
#include "excel/charts/chart_object.h"
#include "excel/charts/chart_structures.h"

namespace tabulyx::excel {
namespace {

// One label column plus 255 category columns fill the data sheet's 256 columns.
constexpr size_t kMaxCategories = 255;

void VariableChart(ChartRun& run, const CChartBlock* series_block, const CChartBlock* category_block,
                   ChartKind kind) {
  std::vector<ChartMember> series = SeriesMembers(series_block, kind);
  std::vector<ChartMember> categories = CategoryMembers(category_block);
  // NextChart is reached only when both blocks have members.
  if (series.empty() || categories.empty() || !run.NextChart()) return;
  if (categories.size() > kMaxCategories) categories.resize(kMaxCategories);
  if (series.size() > static_cast<size_t>(run.MaxVariableSeries()))
    series.resize(static_cast<size_t>(run.MaxVariableSeries()));
  // The first series member decides the number type and decimals for the value cells and the value
  // axis.
  const std::pair<std::u16string, std::int32_t> item = run.SeriesItem(series.front());
  const std::u16string& type = item.first;
  const std::int32_t decimals = item.second;

  run.Attempt([&] {
    if (!run.BeginChart()) return;
    const int r = run.data_row;
    ChartDataTable data(run, r + 1);
    // Column 1 stays free for the series labels; placed counts the category labels actually
    // written.
    const int placed = data.CategoryLabels(r + 1, 2, categories);
    int rows = 0;
    for (const ChartMember& one : series) {
      const int row = r + 2 + rows;
      // Stops once no category was placed or the row no longer fits the data sheet.
      if (placed == 0 || !data.Fits(row, 1)) break;
      // The series label carries its base text, which depends on the category block.
      data.SeriesLabel(row, 1, one, SeriesBaseText(run, one, category_block));
      data.Values(row, 2, one, categories, placed);
      ++rows;
    }
    if (rows == 0) return;
    data.FormatValues({r + 2, 2, r + 1 + rows, placed + 1}, type, decimals);

    ChartObject chart(run, ChartStructure::kPerVariable);
    // The range begins at the label row r + 1 and column 1: one header row and one label column.
    chart.SetSourceData({r + 1, 1, r + 1 + rows, placed + 1}, 1, 1);
    AddColPropLabels(run, chart.chart(), series, categories);
    chart.SetLegend(office::drawingml::LegendPosition::Right);
    // Each axis title takes the other block's path as a suffix, so charts of the same two
    // variables under different paths stay apart.
    chart.SetTitle(AxisNameOrFrequency(run, series_block) + PathSuffix(PathOf(category_block)));
    chart.FormatValueAxis(type, decimals);
    chart.SetValueAxisTitle(type);
    chart.SetCategoryAxisTitle(AxisNameOrFrequency(run, category_block) + PathSuffix(PathOf(series_block)));
    chart.Place();
  });
  // This runs after Attempt whatever it did, leaving series.size() + 2 rows for this chart's data.
  run.data_row += static_cast<int>(series.size()) + 2;
}

}  // namespace

void MakeVariableCharts(ChartRun& run, ChartKind kind) {
  run.ForEachBlockPair([&](const CChartBlock* series_block, const CChartBlock* category_block) {
    // A special chart needs a series block; pairs without one are skipped.
    if (!series_block && kind == ChartKind::kSpecial) return;
    VariableChart(run, series_block, category_block, kind);
  });
}

}  // namespace tabulyx::excel
