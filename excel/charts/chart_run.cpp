// The per-table state of the charts.
#include "excel/charts/chart_run.h"

#include "platform/com/hresult.h"

namespace tabulyx::excel {
namespace {

// Keeps each element that passes `takes`, with its leaf index, node and heading. A null block
// gives one default member, which frequency() reads as "Frequency" at position 0. A block whose
// elements all fail gives an empty list.
std::vector<ChartMember> Members(const CChartBlock* block, const std::function<bool(xml::Node)>& takes) {
  if (!block) return {ChartMember{}};
  std::vector<ChartMember> members;
  for (std::int64_t i = 0; i < block->ElementCount(); ++i) {
    if (takes(block->ElementNode(i)))
      members.push_back(ChartMember{block->ElementIndex(i), block->ElementNode(i), block->ElementHeading(i)});
  }
  return members;
}

}  // namespace

std::vector<ChartMember> CategoryMembers(const CChartBlock* block) {
  return Members(block, [](xml::Node element) { return IsChartableCategory(element); });
}

std::vector<ChartMember> SeriesMembers(const CChartBlock* block, ChartKind kind) {
  return Members(block, [kind](xml::Node element) { return IsChartableFor(kind, element); });
}

ChartRun::ChartRun(const ChartTableContext& table, ChartSettings chart_settings, ChartCellItems cell_items,
                   ChartSink sink)
    : context(table),
      settings(*table.settings),
      chart(std::move(chart_settings)),
      items(std::move(cell_items)),
      cells(table),
      attach(std::move(sink)) {}

void ChartRun::Attempt(const std::function<void()>& chart_steps) {
  try {
    chart_steps();
  } catch (const script::ScriptError& error) {
    // Errors after the first are dropped. Exceptions other than ScriptError are not caught here.
    if (!pending) pending = error;
  }
}

bool ChartRun::NextChart() {
  // Once an embedded chart object has failed, no later chart is tried.
  if (insertion_failure) return false;
  // On the chart worksheet the 201st call returns false and the count stays at 200.
  if (!embedded() && chart_count >= kMaxChartsPerTable) return false;
  ++chart_count;
  return true;
}

bool ChartRun::BeginChart() {
  if (!embedded()) return true;
  embedded_chart = nullptr;
  EmbeddedChartTarget target;
  office::Status made = (*context.new_embedded_chart)(&target);
  // A host call that reports success but gives no chart or no data sheet is treated as a failure
  // with E_FAIL.
  if (made.ok() && (!target.chart || !target.datasheet))
    made = office::Status::Failure(com::E_FAIL, "Creation of chart failed");
  if (!made.ok()) {
    insertion_failure = std::move(made);
    // Undoes NextChart's count, so chart_count holds only charts whose object was made.
    --chart_count;
    return false;
  }
  embedded_chart = target.chart;
  sheet = target.datasheet;
  // Each embedded chart has its own data sheet, so its data start again at row 1.
  data_row = 0;
  return true;
}

std::u16string ChartRun::ValueText(std::int64_t series, std::int64_t category, int item) const {
  if (!embedded()) return cells.ValueText(series, category, item);
  // Row s holds the values of side leaf s, those of top leaf t as the
  // attributes "c" + (t * items + item + 1).
  const std::int64_t row = settings.chart_rows_as_series ? series : category;
  const std::int64_t column = settings.chart_rows_as_series ? category : series;
  const std::vector<xml::Node>& rows = *context.value_rows;
  // A negative position, or a row past the value rows, gives empty text.
  if (row < 0 || column < 0 || static_cast<std::uint64_t>(row) >= rows.size()) return {};
  // For example, with rows as series, series 2, category 1, item 0 and 3 items: row 2, attribute
  // "c" + (1 * 3 + 0 + 1) = "c4".
  const std::string name = "c" + std::to_string(column * context.n_items + item + 1);
  return rows[static_cast<size_t>(row)].AttributeOr(name.c_str());
}

void ChartRun::ForEachBlockPair(const std::function<void(const CChartBlock*, const CChartBlock*)>& visit) const {
  const auto each = [](const std::vector<CChartBlock>& blocks) {
    std::vector<const CChartBlock*> list;
    for (const CChartBlock& block : blocks) list.push_back(&block);
    // A null entry stands for an axis without blocks, so each loop below runs at least once.
    if (list.empty()) list.push_back(nullptr);
    return list;
  };
  for (const CChartBlock* side : each(side_blocks)) {
    for (const CChartBlock* top : each(top_blocks)) {
      // Which block the visitor treats as the series block swaps with the setting. The pairs are
      // still walked side-major.
      if (settings.chart_rows_as_series) visit(side, top);
      else visit(top, side);
    }
  }
}

const std::vector<CChartBlock>& ChartRun::SeriesBlocks() const {
  return settings.chart_rows_as_series ? side_blocks : top_blocks;
}

const std::vector<CChartBlock>& ChartRun::CategoryBlocks() const {
  return settings.chart_rows_as_series ? top_blocks : side_blocks;
}

std::u16string ChartRun::Plain(const std::u16string& html) const { return context.exporter->GetTextFromHtml(html); }

std::u16string ChartRun::ElementLabel(xml::Node element) const {
  return element.AttributeOr(settings.use_element_labels ? "Label" : "Name");
}

std::pair<std::u16string, std::int32_t> ChartRun::SeriesItem(const ChartMember& series) const {
  std::u16string type = series.single_value() ? u"" : items.type;
  // A negative own value means the element has no decimals, so the cell item's are used.
  const std::int32_t own = DecimalsOf(series.element);
  return {std::move(type), own >= 0 ? own : items.decimals};
}

}  // namespace tabulyx::excel
