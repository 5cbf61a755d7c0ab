// One chart object as the table's charts make it: created with the table's
// type, template or custom type, filled from its data table by rows, titled,
// its value axis scaled, and placed on the chart worksheet. Settings the
// chart refuses are passed over, leaving Excel's defaults.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "excel/charts/chart_run.h"
#include "platform/office/drawingml/chart.h"

namespace tabulyx::excel {

class ChartObject {
 public:
  // A chart with the table's type or template and font auto-scaling off.
  // `structure`: what the chart shows; a pie from a template or custom
  // type becomes a clustered column unless it is one per element.
  ChartObject(const ChartRun& run, ChartStructure structure);

  // SetSourceData by rows over `cells` of the chart worksheet, the first
  // `label_rows` rows and `label_columns` columns being labels; then the
  // custom type, and the data labels a template or custom type brought
  // removed.
  void SetSourceData(const office::spreadsheet::CellRange& cells, int label_rows, int label_columns);

  bool IsPie() const;
  // Texts are made plain and cut to 255 characters; an empty one removes
  // the title. A custom type's chart is only titled where it has titles.
  void SetTitle(const std::u16string& text);
  void SetValueAxisTitle(const std::u16string& text);
  void SetCategoryAxisTitle(const std::u16string& text);
  // Percentage axes from 0 to 100% (FormatPercentageAxes): 0 to 1, or 0 to
  // 100 in a table that hides percent signs; and no major unit below 1
  // (one percent for percentages) scaled down by the decimals.
  void FormatValueAxis(const std::u16string& item_type, std::int32_t decimals);
  void SetLegend(std::optional<office::drawingml::LegendPosition> position);
  void HideCategoryTickMarks();

  office::drawingml::Chart& chart() { return chart_; }
  // Puts the chart on the chart worksheet as the table's current chart:
  // 400 x 230 points at left 20, one below the other from the top; or into
  // the embedded chart object made for it.
  void Place();

 private:
  std::optional<std::string> TitleText(const std::u16string& text) const;
  // Sets or removes an axis title; false when it is left alone or removed.
  bool SetAxisTitle(office::drawingml::AxisTitle& title, const std::u16string& text) const;
  void ApplyPieRule();

  const ChartRun& run_;
  ChartStructure structure_;
  office::drawingml::Chart chart_;
};

}  // namespace tabulyx::excel
