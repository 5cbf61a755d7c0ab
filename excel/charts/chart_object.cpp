// Making one chart object.
#include "excel/charts/chart_object.h"

#include <algorithm>
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/office/drawingml/user_chart_types.h"
#include "platform/office/spreadsheet/chart_source.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/render_error.h"

namespace tabulyx::excel {
namespace {

namespace dml = office::drawingml;
using office::spreadsheet::ChartPlacement;

constexpr size_t kMaxTitleLength = 255;
constexpr double kChartLeft = 20, kChartTop = 20, kChartWidth = 400, kChartHeight = 230, kChartSpacing = 20;

dml::TextFont TitleFont() { return dml::TextFont{"Arial", 14, true}; }

// The unit Excel would choose at its densest: the value range over ten
// intervals, rounded up to 1, 2 or 5 times a power of ten. Excel's own
// choice is never below it.
double DensestAutomaticUnit(const dml::Chart& chart) {
  const dml::ValueAxis& axis = chart.value_axis();
  double low = 0, high = 0;
  for (const dml::Series& series : chart.series()) {
    for (const std::optional<double>& point : series.values.points) {
      if (!point) continue;
      low = std::min(low, *point);
      high = std::max(high, *point);
    }
  }
  if (axis.minimum) low = *axis.minimum;
  if (axis.maximum) high = *axis.maximum;
  double range = high - low;
  if (!(range > 0) || !std::isfinite(range)) range = 1;
  const double rough = range / 10;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= rough) return step * power;
  }
  return 10 * power;
}

}  // namespace

ChartObject::ChartObject(const ChartRun& run, ChartStructure structure) : run_(run), structure_(structure) {
  if (run_.chart.template_path) {
    if (run_.chart_template) chart_.ApplyTemplate(*run_.chart_template);
    ApplyPieRule();
  } else {
    // A custom type starts as a clustered column and is applied once the
    // chart has its data.
    const int type = run_.chart.user_defined() ? dml::xl::kColumnClustered : run_.chart.chart_type;
    if (chart_.SetType(type).ok()) (void)chart_.ApplyBuiltInType(type);
  }
  chart_.auto_scale_font = false;
}

void ChartObject::ApplyPieRule() {
  // Pies show one series: only a chart per element may stay one.
  if (dml::IsPie(chart_.plot().kind) && structure_ != ChartStructure::kPerElement)
    (void)chart_.SetType(dml::xl::kColumnClustered);
}

void ChartObject::SetSourceData(const office::spreadsheet::CellRange& cells, int label_rows, int label_columns) {
  office::spreadsheet::Worksheet& sheet = *run_.sheet;
  if (run_.embedded()) {
    // The first row and column of a data sheet hold labels: as text, a
    // label like "10-15" typed there later stays one.
    office::spreadsheet::FormatChange text;
    text.number_format = "@";
    (void)sheet.Format({1, 1, 1, cells.last_column}, text);
    (void)sheet.Format({1, 1, cells.last_row, 1}, text);
  }
  // The values keep the formats of their data cells, and a value axis
  // linked to them shows those.
  const office::Status set = chart_.SetSourceDataByRows(
      dml::SourceRange{sheet.name(), cells}, office::spreadsheet::ChartValueReader(sheet),
      dml::SourceLabels{label_rows, label_columns}, office::spreadsheet::ChartFormatReader(sheet));
  if (!set.ok()) tables_xml::RaiseMacroError(u"CRenderTable.RenderCharts", com::Widen(set.message()));
  if (run_.chart.user_defined()) {
    if (dml::ApplyUserDefinedType(chart_, com::Narrow(run_.chart.chart_type_text)).ok()) {
      ApplyPieRule();
    } else {
      // The custom type is not there: the chart gets titles of its own so
      // that the labels have places to go.
      chart_.title().shown = true;
      chart_.title().font = TitleFont();
      chart_.category_axis_title().shown = true;
      chart_.value_axis_title().shown = true;
    }
  }
  if (run_.chart.template_path || run_.chart.user_defined()) chart_.RemoveDataLabels();
}

bool ChartObject::IsPie() const { return dml::IsPie(chart_.plot().kind); }

std::optional<std::string> ChartObject::TitleText(const std::u16string& text) const {
  std::u16string plain = run_.Plain(text);
  if (plain.size() > kMaxTitleLength) {
    size_t cut = kMaxTitleLength;
    // Never half a surrogate pair.
    if (plain[cut - 1] >= 0xD800 && plain[cut - 1] <= 0xDBFF) --cut;
    plain.resize(cut);
  }
  if (plain.empty()) return std::nullopt;
  return com::Narrow(plain);
}

void ChartObject::SetTitle(const std::u16string& text) {
  const bool custom = run_.chart.user_defined();
  if (custom && !chart_.title().shown) return;
  const std::optional<std::string> plain = TitleText(text);
  dml::ChartTitle& title = chart_.title();
  title.shown = plain.has_value();
  title.text = plain.value_or("");
  if (plain && !custom) title.font = TitleFont();
}

bool ChartObject::SetAxisTitle(dml::AxisTitle& title, const std::u16string& text) const {
  if (run_.chart.user_defined() && !title.shown) return false;
  const std::optional<std::string> plain = TitleText(text);
  title.shown = plain.has_value();
  title.text = plain.value_or("");
  return title.shown;
}

void ChartObject::SetValueAxisTitle(const std::u16string& text) { SetAxisTitle(chart_.value_axis_title(), text); }

void ChartObject::SetCategoryAxisTitle(const std::u16string& text) {
  if (!SetAxisTitle(chart_.category_axis_title(), text)) return;
  // Every category is labelled, even where the labels crowd.
  (void)chart_.SetTickLabelSpacing(1);
  (void)chart_.SetTickMarkSpacing(1);
}

void ChartObject::FormatValueAxis(const std::u16string& item_type, std::int32_t decimals) {
  const bool percentage = IsPercentageItemType(item_type);
  // Percentages are fractions, or whole numbers in a table without signs.
  const double whole = tables_xml::WholePercentage(run_.context.show_percent_signs);
  if (run_.settings.format_percentage_axes && percentage) {
    (void)chart_.SetValueMinimum(std::nullopt);
    (void)chart_.SetValueMaximum(whole);
    (void)chart_.SetValueMinimum(0);
  }
  double smallest = percentage ? whole / 100 : 1;
  if (decimals > 0) smallest *= std::pow(0.1, decimals);
  const std::optional<double> unit = chart_.value_axis().major_unit;
  if (unit ? *unit < smallest : DensestAutomaticUnit(chart_) < smallest) (void)chart_.SetValueMajorUnit(smallest);
}

void ChartObject::SetLegend(std::optional<dml::LegendPosition> position) {
  chart_.legend().shown = position.has_value();
  if (position) chart_.legend().position = *position;
}

void ChartObject::HideCategoryTickMarks() { chart_.SetCategoryMajorTickMark(dml::TickMark::None); }

void ChartObject::Place() {
  if (run_.embedded_chart) {
    // The embedded object is already in place: it takes the chart made.
    *run_.embedded_chart = std::move(chart_);
    return;
  }
  const int n = run_.chart_count;
  ChartPlacement placement;
  placement.name = "Chart " + std::to_string(n);
  placement.left = kChartLeft;
  placement.top = kChartTop + (kChartHeight + kChartSpacing) * (n - 1);
  placement.width = kChartWidth;
  placement.height = kChartHeight;
  const office::Status placed = run_.attach(*run_.sheet, placement, std::move(chart_));
  if (!placed.ok()) tables_xml::RaiseMacroError(u"CRenderTable.RenderCharts", com::Widen(placed.message()));
}

}  // namespace tabulyx::excel
