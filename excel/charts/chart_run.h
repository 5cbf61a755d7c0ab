// The charts of one table while they are made: the table's chart settings
// and blocks, the chart worksheet, the chart count and the next free row of
// chart data.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "excel/charts/chart_attachment.h"
#include "excel/charts/chart_block.h"
#include "excel/charts/chart_cell_items.h"
#include "excel/charts/chart_context.h"
#include "excel/charts/chart_elements.h"
#include "excel/charts/chart_settings.h"
#include "excel/charts/table_cells.h"
#include "platform/office/drawingml/chart.h"
#include "platform/script/script_error.h"

namespace tabulyx::excel {

// A series or category of a chart: an element of a block with its leaf
// position, or "Frequency" (no element, position 0) for an axis without
// blocks.
struct ChartMember {
  std::int64_t index = 0;
  xml::Node element;
  xml::Node heading;
  bool frequency() const { return !element; }
  bool single_value() const { return IsSingleValueHeading(heading); }
};

// The chartable category elements of the block; one "Frequency" without one.
std::vector<ChartMember> CategoryMembers(const CChartBlock* block);
// The elements of the block chartable for the kind; one "Frequency" without one.
std::vector<ChartMember> SeriesMembers(const CChartBlock* block, ChartKind kind);

// At most this many charts per table on a chart worksheet (embedded charts
// have no limit).
inline constexpr int kMaxChartsPerTable = 200;

struct ChartRun {
  ChartRun(const ChartTableContext& table, ChartSettings chart_settings, ChartCellItems cell_items, ChartSink sink);

  const ChartTableContext& context;
  const ExcelSettings& settings;
  ChartSettings chart;
  ChartCellItems items;
  TableCells cells;
  std::optional<office::drawingml::ChartTemplate> chart_template;  // read once when templates are on
  std::vector<CChartBlock> side_blocks, top_blocks;
  // The sheet of the chart data: "Tn_Ch", or the current embedded chart's own.
  office::spreadsheet::Worksheet* sheet = nullptr;
  int chart_count = 0;
  int data_row = 0;  // R: the chart data so far take rows 1 to R
  ChartSink attach;
  std::optional<script::ScriptError> pending;  // the first error of a chart
  // Embedded charts: the chart object being made, and the failure that
  // stopped the charts when an object could not be made.
  office::drawingml::Chart* embedded_chart = nullptr;
  std::optional<office::Status> insertion_failure;

  bool embedded() const { return context.new_embedded_chart != nullptr; }

  // Runs one chart's steps; an error abandons that chart only and is kept
  // to be raised when the table's charts are done.
  void Attempt(const std::function<void()>& chart_steps);

  // Counts the next chart; false once the table has all it may have, or
  // once no chart object could be made.
  bool NextChart();
  // Embedded charts: makes the counted chart's object and takes its data
  // sheet, from row 1; false (the chart uncounted, no more charts) when the
  // host could not make it. True at once for the chart worksheet.
  bool BeginChart();
  // Most series rows of a per variable chart; rows of series and category
  // labels of a per table chart.
  int MaxVariableSeries() const { return embedded() ? 255 : 254; }
  int MaxTableRows() const { return embedded() ? 256 : 255; }
  // Calls `visit(series block, category block)` for every pair of a side
  // and a top block (null standing in for an axis without blocks), the
  // series block being the side one when rows are series.
  void ForEachBlockPair(const std::function<void(const CChartBlock*, const CChartBlock*)>& visit) const;
  // The blocks series come from, and those categories come from.
  const std::vector<CChartBlock>& SeriesBlocks() const;
  const std::vector<CChartBlock>& CategoryBlocks() const;

  // Mark-up made plain text by the export object.
  std::u16string Plain(const std::u16string& html) const;
  std::u16string ElementLabel(xml::Node element) const;
  // The item type and decimals of a series: the chart cell item's, the type
  // empty for a single-value element and its own decimals when it has some.
  std::pair<std::u16string, std::int32_t> SeriesItem(const ChartMember& series) const;
  // The cell item of a series' values: 0 for a single-value element.
  int SeriesCellItem(const ChartMember& series) const { return series.single_value() ? 0 : items.chart; }
  // The table's value text of cell item `item` for a series and a category
  // (data or leaf positions): read from the table sheet, or for embedded
  // charts from the Tables XML ("" where there is none).
  std::u16string ValueText(std::int64_t series, std::int64_t category, int item) const;
};

}  // namespace tabulyx::excel
