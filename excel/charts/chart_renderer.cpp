// The charts of one table: settings, blocks, the chart worksheet and the
// charts of each structure.
#include "excel/charts/chart_renderer.h"

#include "excel/charts/chart_block_walk.h"
#include "excel/charts/chart_run.h"
#include "excel/charts/chart_structures.h"
#include "platform/com/bstr.h"
#include "platform/office/drawingml/chart_template_reader.h"
#include "tables_xml/render_error.h"

namespace tabulyx::excel {
namespace {

using office::spreadsheet::CellRange;
using office::spreadsheet::FormatChange;

constexpr std::uint32_t kWhite = 0xFFFFFF;  // the interior colour of a cell without fill

// Raises a macro error named after the table renderer, with the status message widened to UTF-16.
// Nothing here catches it, so a failed sheet step ends RenderCharts, unlike a chart's own error,
// which Attempt keeps.
void Check(const office::Status& status) {
  if (!status.ok()) tables_xml::RaiseMacroError(u"CRenderTable.RenderCharts", com::Widen(status.message()));
}

// Each kind is dispatched on its own structure. With kNoChart nothing is made, so a table whose
// category structure is "no chart" can still get its special charts.
void MakeCharts(ChartRun& run, ChartKind kind, ChartStructure structure) {
  switch (structure) {
    case ChartStructure::kPerElement: MakeElementCharts(run, kind); break;
    case ChartStructure::kPerVariable: MakeVariableCharts(run, kind); break;
    case ChartStructure::kPerTable: MakeTableChart(run, kind); break;
    case ChartStructure::kNoChart: break;
  }
}

}  // namespace

// The one-argument form hands each chart object to AttachChart.
void RenderCharts(const ChartTableContext& context) { RenderCharts(context, AttachChart); }

std::optional<ChartRun> StartChartRun(const ChartTableContext& context, const ChartSink& attach) {
  std::optional<ChartRun> run;
  if (!context.table.AttributeEquals("IsPopulated", "true")) return run;
  std::optional<ChartSettings> chart = ReadChartSettings(context.table, *context.settings);
  if (!chart) return run;
  // A static empty list, so the item choice can take a reference when the context brings no items.
  static const std::vector<CellItemInfo> kNoItems;
  run.emplace(context, std::move(*chart),
              ChooseChartCellItems(context.table, *context.settings, context.items ? *context.items : kNoItems), attach);
  if (run->chart.template_path) {
    // A template that cannot be read leaves the charts as Excel makes them.
    office::drawingml::ChartTemplate chart_template;
    if (office::drawingml::ReadChartTemplateFile(*run->chart.template_path, chart_template).ok())
      run->chart_template = std::move(chart_template);
  }
  // Embedded charts read their values from the value rows by data position; the chart worksheet
  // reads the table sheet by layout position.
  const BlockIndex counting = run->embedded() ? BlockIndex::kDataPosition : BlockIndex::kLayoutPosition;
  run->side_blocks = GetChartAxisBlocks(context.side, *context.catalog, run->settings, counting, context.exporter);
  run->top_blocks = GetChartAxisBlocks(context.top, *context.catalog, run->settings, counting, context.exporter);
  return run;
}

void MakeTableCharts(ChartRun& run) {
  MakeCharts(run, ChartKind::kCategory, run.chart.category);
  MakeCharts(run, ChartKind::kSpecial, run.chart.special);
}

void RenderCharts(const ChartTableContext& context, const ChartSink& attach) {
  std::optional<ChartRun> started = StartChartRun(context, attach);
  if (!started) return;
  ChartRun& run = *started;

  // For example, table 3 gets the sheet "T3_Ch".
  Check(context.workbook->AddWorksheet("T" + std::to_string(context.table_index) + "_Ch", &run.sheet));
  // The chart data stay in the workbook for the charts but are not to be seen.
  FormatChange invisible;
  invisible.font_color = kWhite;
  Check(run.sheet->Format(CellRange::WholeSheet(), invisible));

  MakeTableCharts(run);

  // Without any chart, the font goes back to automatic and the "no chart" words are put in cell
  // (1, 1), so the sheet does not look empty.
  if (run.chart_count == 0) {
    FormatChange automatic;
    automatic.font_color = office::spreadsheet::Rgb();
    Check(run.sheet->Format(CellRange::WholeSheet(), automatic));
    Check(run.sheet->SetText(1, 1, com::Narrow(context.words.no_chart)));
  }
  // Only the first chart error is raised, and only after every chart and the no-chart text are
  // done, so one failing chart does not stop the others.
  if (run.pending) throw *run.pending;
}

}  // namespace tabulyx::excel
