// Embedded charts over the chart rules of the chart worksheet.
#include "excel/charts/embedded_charts.h"

#include "excel/charts/chart_block_walk.h"
#include "excel/charts/chart_renderer.h"
#include "excel/element_facts.h"
#include "excel/table_renderer.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/value_rows.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

// The first Axis with that Name under any Axes child of the table; a null node when there is none.
xml::Node RootAxis(xml::Node table, const char* name) {
  for (xml::Node axes = FirstChildElement(table, "Axes"); axes; axes = NextSiblingElement(axes, "Axes")) {
    for (xml::Node axis = FirstChildElement(axes, "Axis"); axis; axis = NextSiblingElement(axis, "Axis")) {
      if (axis.AttributeEquals("Name", name)) return axis;
    }
  }
  return {};
}

}  // namespace

EmbeddedChartsResult RenderEmbeddedCharts(const EmbeddedChartTable& table, const NewEmbeddedChart& new_chart) {
  EmbeddedChartsResult result;
  if (!table.table.AttributeEquals("IsPopulated", "true")) return result;
  std::vector<CellItemInfo> items;
  // Cell items are collected from every CellItems list in order. A table without any gets no
  // charts.
  for (xml::Node list = FirstChildElement(table.table, "CellItems"); list; list = NextSiblingElement(list, "CellItems")) {
    for (xml::Node item = FirstChildElement(list, "CellItem"); item; item = NextSiblingElement(item, "CellItem"))
      items.push_back(CellItemInfo{item.AttributeOr("Type"), DecimalsOf(item)});
  }
  if (items.empty()) return result;

  std::optional<tables_xml::AxisCatalog> own_catalog;
  // A catalog of its own only when the caller gives none. It lives until the function returns, so
  // the context's pointer to it stays good.
  if (!table.catalog) own_catalog.emplace(u"CRenderTable.GetElementFromHeading", tables_xml::kMacroWording);
  const std::vector<xml::Node> rows = tables_xml::ValueRows(table.table);
  ChartTableContext context;
  context.table = table.table;
  context.settings = table.settings;
  context.exporter = table.exporter;
  context.catalog = table.catalog ? table.catalog : &*own_catalog;
  context.side = RootAxis(table.table, "Side");
  context.top = RootAxis(table.table, "Top");
  context.n_items = static_cast<int>(items.size());
  context.show_percent_signs = tables_xml::ShowsPercentSigns(table.table);
  context.items = &items;
  // A non-null maker makes the run embedded: blocks by data position, a data sheet per chart and
  // no limit of 200.
  context.new_embedded_chart = &new_chart;
  context.value_rows = &rows;
  context.title_table_chart = table.title_table_chart;
  context.words = table.words;
  try {
    // No sink: embedded charts go into the objects the host made.
    std::optional<ChartRun> run = StartChartRun(context, nullptr);
    if (!run) return result;
    MakeTableCharts(*run);
    result.charts = run->chart_count;
    result.insertion_failure = std::move(run->insertion_failure);
    // Chart errors are returned rather than thrown, as are errors from starting the run, which the
    // catch below takes.
    result.error = std::move(run->pending);
  } catch (const script::ScriptError& error) {
    result.error = error;
  }
  return result;
}

}  // namespace tabulyx::excel
