// The charts of one table, with the chart objects handed to `attach`
// (RenderCharts of chart_context.h hands them to the worksheet).
#pragma once
#include "excel/charts/chart_attachment.h"
#include "excel/charts/chart_context.h"

namespace tabulyx::excel {

void RenderCharts(const ChartTableContext& context, const ChartSink& attach);

}  // namespace tabulyx::excel
