// The per table chart: the series of all series blocks over the categories
// of all category blocks, with a row of block names when there are several
// category blocks and a column of element paths for nested series.
#include <algorithm>

#include "excel/charts/chart_data_table.h"
#include "excel/charts/chart_labels.h"
#include "excel/charts/chart_object.h"
#include "excel/charts/chart_structures.h"

namespace tabulyx::excel {
namespace {

// The data sheet's label columns and category columns together stay within 256 columns.
constexpr int kMaxDataColumns = 256;

// One block's members in the chart; "Frequency" alone without blocks.
struct Group {
  // Null only for the single "Frequency" group made when an axis has no blocks.
  const CChartBlock* block = nullptr;
  std::vector<ChartMember> members;
  // Set while the labels are written and read back for the values and point labels, so a group cut
  // short at the sheet's edge is used only as far as it was written.
  int placed = 0;  // categories written
};

template <class MembersOf>
std::vector<Group> Groups(const std::vector<CChartBlock>& blocks, MembersOf members_of) {
  std::vector<Group> groups;
  for (const CChartBlock& block : blocks) groups.push_back(Group{&block, members_of(&block)});
  if (groups.empty()) groups.push_back(Group{nullptr, members_of(nullptr)});
  return groups;
}

size_t Total(const std::vector<Group>& groups) {
  size_t total = 0;
  for (const Group& group : groups) total += group.members.size();
  return total;
}

// Keeps the first `limit` members over the groups.
void Cap(std::vector<Group>& groups, size_t limit) {
  // The limit shrinks by what each group keeps: groups of 5 and 4 capped at 7 keep 5 and 2, and
  // any later group keeps none.
  for (Group& group : groups) {
    group.members.resize(std::min(group.members.size(), limit));
    limit -= group.members.size();
  }
}

}  // namespace

void MakeTableChart(ChartRun& run, ChartKind kind) {
  const std::vector<CChartBlock>& series_blocks = run.SeriesBlocks();
  const std::vector<CChartBlock>& category_blocks = run.CategoryBlocks();
  // A special chart needs a series block; without any, no chart is made.
  if (series_blocks.empty() && kind == ChartKind::kSpecial) return;
  std::vector<Group> series = Groups(series_blocks, [kind](const CChartBlock* b) { return SeriesMembers(b, kind); });
  std::vector<Group> categories = Groups(category_blocks, [](const CChartBlock* b) { return CategoryMembers(b); });
  // NextChart is reached only when both sides have members, so a table with nothing to chart asks
  // for no chart.
  if (Total(series) == 0 || Total(categories) == 0 || !run.NextChart()) return;

  // With several category blocks, an extra top row holds each block's name above its categories.
  const int category_depth = category_blocks.size() > 1 ? 2 : 1;
  // If any series block carries an element path, a first column is added for it.
  const bool nested = std::any_of(series_blocks.begin(), series_blocks.end(),
                                  [](const CChartBlock& b) { return !b.AxisElementPath().empty(); });
  const int series_depth = nested ? 2 : 1;
  // The number type and decimals come from the first series member of the first group that has
  // any; the axis and the value formats use them.
  std::pair<std::u16string, std::int32_t> item;
  for (const Group& group : series) {
    if (!group.members.empty()) {
      item = run.SeriesItem(group.members.front());
      break;
    }
  }
  // For example, a series_depth of 2 leaves room for 254 category columns.
  Cap(categories, static_cast<size_t>(kMaxDataColumns - series_depth));
  // The category header rows count against the data sheet's row limit as well.
  Cap(series, static_cast<size_t>(run.MaxTableRows() - category_depth));
  const int series_count = static_cast<int>(Total(series));

  run.Attempt([&] {
    if (!run.BeginChart()) return;
    const int r = run.data_row;
    // r is the row before this chart's data: block names go on r + 1 and category labels on r +
    // category_depth.
    ChartDataTable data(run, r + 1);
    const int label_row = r + category_depth;
    int column = series_depth + 1;
    for (Group& group : categories) {
      if (category_depth == 2) {
        const CChartBlock& block = *group.block;
        const std::u16string name =
            block.AxisPath().empty() ? block.AxisName() : block.AxisPath() + u", " + block.AxisName();
        data.Text(r + 1, column, run.Plain(name));
      }
      group.placed = data.CategoryLabels(label_row, column, group.members);
      column += group.placed;
      // Once a group could not place all its labels, later groups would lie beyond the sheet, so
      // they are not written.
      if (group.placed < static_cast<int>(group.members.size())) break;  // the rest lies out of bounds
    }
    const int category_count = column - (series_depth + 1);
    int row = label_row + 1;
    for (const Group& group : series) {
      // Rows stop when no category was placed or the next row no longer fits, even if series
      // members remain.
      for (size_t i = 0; i < group.members.size() && category_count > 0 && data.Fits(row, series_depth); ++i) {
        const ChartMember& one = group.members[i];
        // The element path, ending in a comma, is written once, on the first row of its block.
        if (i == 0 && group.block && !group.block->AxisElementPath().empty())
          data.Text(row, 1, run.Plain(group.block->AxisElementPath() + u","));
        data.SeriesLabel(row, series_depth, one, u"");
        int values_column = series_depth + 1;
        for (const Group& category_group : categories) {
          // Each category group gets values only for the categories it placed, so the values line
          // up with their labels.
          data.Values(row, values_column, one, category_group.members, category_group.placed);
          values_column += category_group.placed;
        }
        ++row;
      }
    }
    const int rows = row - (label_row + 1);
    // With no series row written, no chart object is made.
    if (rows == 0) return;
    const int last_column = series_depth + category_count;
    data.FormatValues({label_row + 1, series_depth + 1, label_row + rows, last_column}, item.first, item.second);

    ChartObject chart(run, ChartStructure::kPerTable);
    // The source range takes in the header rows and label columns; category_depth and series_depth
    // tell the chart how many of each there are.
    chart.SetSourceData({r + 1, 1, label_row + rows, last_column}, category_depth, series_depth);
    // Two lines of category labels: the tick marks would cut through the block names.
    if (category_depth == 2) chart.HideCategoryTickMarks();
    size_t first_series = 0;
    // Point labels are indexed across groups: first_series counts the series rows before this
    // group and first_point the placed categories before each category group.
    for (const Group& series_group : series) {
      size_t first_point = 0;
      for (const Group& category_group : categories) {
        AddColPropLabels(run, chart.chart(), series_group.members, category_group.members, first_series, first_point);
        first_point += static_cast<size_t>(category_group.placed);
      }
      first_series += series_group.members.size();
    }
    chart.SetLegend(office::drawingml::LegendPosition::Right);
    std::u16string title;
    // The title falls back from Description to Name, and stays empty when title_table_chart is
    // off.
    if (run.context.title_table_chart) {
      title = run.context.table.AttributeOr("Description");
      if (title.empty()) title = run.context.table.AttributeOr("Name");
    }
    chart.SetTitle(title);
    chart.FormatValueAxis(item.first, item.second);
    chart.SetValueAxisTitle(item.first);
    // A single category axis titles the axis; several blocks are named in the header row instead,
    // so the axis title is left empty.
    if (category_blocks.size() <= 1)
      chart.SetCategoryAxisTitle(AxisNameOrFrequency(run, category_blocks.empty() ? nullptr : &category_blocks.front()));
    else chart.SetCategoryAxisTitle(u"");
    chart.Place();
  });
  // This runs after Attempt whatever it did, so the next chart's data always starts series_count +
  // 2 rows further down; 10 series take 12 rows.
  run.data_row += series_count + 2;
}

}  // namespace tabulyx::excel
