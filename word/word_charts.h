// The charts of one table in the Word document (CChart): each an embedded
// Excel chart with its own data sheet, placed at the insertion point, by
// the Excel export's chart rules (excel/charts/embedded_charts.h). Where no
// chart object can be made, the words kDocWordChartError ("[ Chart Error ]")
// are written in red and no chart is tried again in the run.
#pragma once
#include "excel/charts/embedded_charts.h"
#include "platform/xml/dom.h"
#include "word/render_context.h"

namespace tabulyx::word {

inline constexpr char kExcelChartClass[] = "Excel.Chart.8";

class WordCharts {
 public:
  explicit WordCharts(RenderContext& context);

  // Writes every chart of the table; a table that yields none writes nothing.
  void CreateNewChart(xml::Node table);

 private:
  // Places a new chart object at the insertion point, the insertion point
  // after it.
  office::Status InsertChart(excel::EmbeddedChartTarget* target);

  RenderContext& context_;
  excel::ExcelSettings settings_;
};

}  // namespace tabulyx::word
