// The charts of one table, with the chart objects handed to `attach`
// (RenderCharts of chart_context.h hands them to the worksheet).
#pragma once
#include <optional>

#include "excel/charts/chart_attachment.h"
#include "excel/charts/chart_context.h"
#include "excel/charts/chart_run.h"

namespace tabulyx::excel {

void RenderCharts(const ChartTableContext& context, const ChartSink& attach);

// The run of a table's charts: its settings, cell items, template and axis
// blocks; nullopt for a table that gets no charts (not populated, chart
// type "No chart", no structure).
std::optional<ChartRun> StartChartRun(const ChartTableContext& context, const ChartSink& attach);
// The category charts, then the special charts, by their structures.
void MakeTableCharts(ChartRun& run);

}  // namespace tabulyx::excel
