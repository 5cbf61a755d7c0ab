// The charts of each structure: per element (one chart per series element),
// per variable (one chart per pair of blocks) and per table (one chart of
// all blocks). Each counts its charts on the run, writes its data table at
// the run's data row and moves that row on.
#pragma once
#include <string>

#include "excel/charts/chart_run.h"

namespace tabulyx::excel {

void MakeElementCharts(ChartRun& run, ChartKind kind);
void MakeVariableCharts(ChartRun& run, ChartKind kind);
void MakeTableChart(ChartRun& run, ChartKind kind);

// ": (<path>)" after a title part; empty for an empty path.
std::u16string PathSuffix(const std::u16string& path);
// A block's axis name, or the word "Frequency" without a block.
std::u16string AxisNameOrFrequency(const ChartRun& run, const CChartBlock* block);
// A block's axis path; empty without a block.
std::u16string PathOf(const CChartBlock* block);

}  // namespace tabulyx::excel
