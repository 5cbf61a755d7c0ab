// One chart as Excel's chart object holds it: the type, the series (by
// reference into a worksheet or an embedded workbook, with cached values),
// title, legend, the category and value axes, data labels and the
// formatting a template brought. It knows nothing of the document around
// it: a worksheet drawing, a Word or PowerPoint graphic frame hosts the
// chart part written from it (chart_part_writer.h).
//
// Operations follow Excel's chart object: later calls override earlier
// ones, so a template applied first and settings made afterwards leave the
// settings in force.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/office/drawingml/chart_look.h"
#include "platform/office/drawingml/chart_series.h"
#include "platform/office/drawingml/chart_type.h"
#include "platform/office/drawingml/source_data.h"
#include "platform/office/office_status.h"

namespace tabulyx::office::drawingml {

struct TextFont {
  std::string name;  // empty: the chart's default font
  double size = 0;   // points; 0: the default size
  bool bold = false;
};

struct ChartTitle {
  bool shown = false;
  std::string text;               // empty while shown: Excel's automatic title (the series name)
  std::optional<TextFont> font;   // nullopt: the template's or Excel's formatting
};

enum class LegendPosition { Right, Bottom, Top, Left };

struct ChartLegend {
  bool shown = true;
  LegendPosition position = LegendPosition::Right;
};

enum class TickMark { None, Inside, Outside, Cross };

struct AxisTitle {
  bool shown = false;
  std::string text;
};

struct CategoryAxis {
  AxisTitle title;
  std::optional<int> tick_label_spacing;  // every n-th label; nullopt: automatic
  std::optional<int> tick_mark_spacing;   // a tick mark every n categories
  TickMark major_tick_mark = TickMark::Outside;
};

struct ValueAxis {
  AxisTitle title;
  std::optional<double> minimum;  // nullopt: automatic
  std::optional<double> maximum;
  std::optional<double> major_unit;
  // Empty: linked to the source cells, shown as the first series' values
  // are formatted.
  std::string number_format;
  TickMark major_tick_mark = TickMark::Outside;
};

struct ChartTemplate;

class Chart {
 public:
  // A clustered column chart without data, as Excel makes a new one.
  Chart() = default;

  // The Excel chart type number of the current plot.
  int type() const { return ExcelTypeOf(plot_); }
  const PlotStyle& plot() const { return plot_; }
  // Chart.ChartType: the plot changes, the formatting stays. Fails for a
  // number this engine does not draw.
  Status SetType(int excel_type);
  // ApplyCustomType with a built-in type: the plot, and the formatting back
  // to Excel's defaults (what a template brought is dropped).
  Status ApplyBuiltInType(int excel_type);
  // ApplyChartTemplate: the template's type, formatting, title, legend and
  // axis settings; the data, title and axis title texts stay.
  void ApplyTemplate(const ChartTemplate& chart_template);

  // SetSourceData by rows (source_data.h), the values cached with the
  // cells' number formats when `format` reads them; point labels are
  // dropped with the old series. Fails without changing the chart.
  Status SetSourceDataByRows(const SourceRange& range, const CellReader& read, const SourceLabels& labels = {},
                             const CellFormatReader& format = {});
  const std::vector<Series>& series() const { return series_; }
  // Direct access, for series built elsewhere (an embedded workbook's data).
  std::vector<Series>& series() { return series_; }

  // ApplyDataLabels with "none": every data label goes, the template's and
  // the single points' alike.
  void RemoveDataLabels();
  // Points(point).HasDataLabel / DataLabel.Text of a series (both 0-based):
  // a text, or nullopt for the value. Fails for a series or point that does
  // not exist.
  Status SetPointLabel(size_t series, size_t point, std::optional<std::string> text);
  Status HidePointLabel(size_t series, size_t point);
  bool data_labels_removed() const { return data_labels_removed_; }

  ChartTitle& title() { return title_; }
  const ChartTitle& title() const { return title_; }
  ChartLegend& legend() { return legend_; }
  const ChartLegend& legend() const { return legend_; }
  const CategoryAxis& category_axis() const { return category_axis_; }
  const ValueAxis& value_axis() const { return value_axis_; }
  AxisTitle& category_axis_title() { return category_axis_.title; }
  AxisTitle& value_axis_title() { return value_axis_.title; }
  void SetCategoryMajorTickMark(TickMark mark) { category_axis_.major_tick_mark = mark; }
  void SetValueMajorTickMark(TickMark mark) { value_axis_.major_tick_mark = mark; }
  // An Excel number format code ("0.0%"); empty: linked to the source cells.
  void SetValueNumberFormat(std::string format) { value_axis_.number_format = std::move(format); }
  // Axis settings Excel refuses are refused here too, with the axis unchanged:
  // a scale that is not a finite number, a minimum not below the maximum, a
  // major unit not above 0, a spacing outside 1 to 31999. nullopt: automatic.
  Status SetValueMinimum(std::optional<double> minimum);
  Status SetValueMaximum(std::optional<double> maximum);
  Status SetValueMajorUnit(std::optional<double> major_unit);
  Status SetTickLabelSpacing(std::optional<int> spacing);
  Status SetTickMarkSpacing(std::optional<int> spacing);

  // ChartArea.AutoScaleFont. The file keeps fonts in points, so a chart
  // written by us never rescales them; the flag is kept for reading back.
  bool auto_scale_font = true;

  const ChartLook& look() const { return look_; }

 private:
  PlotStyle plot_;
  std::vector<Series> series_;
  ChartTitle title_;
  ChartLegend legend_;
  CategoryAxis category_axis_;
  ValueAxis value_axis_;
  bool data_labels_removed_ = false;
  ChartLook look_;
};

// What a chart template (.crtx) holds for ApplyTemplate: its plot and
// formatting, whether it shows a title, legend and axis titles, and its
// scale settings.
struct ChartTemplate {
  PlotStyle plot;
  ChartLook look;
  bool title_shown = false;
  ChartLegend legend;
  CategoryAxis category_axis;
  ValueAxis value_axis;
};

}  // namespace tabulyx::office::drawingml
