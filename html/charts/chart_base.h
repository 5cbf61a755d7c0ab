// One chart of the HTML export over the chart component: created, titled,
// formatted, filled, sized and saved as a picture.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/chart_space.h"
#include "platform/com/unknown.h"

namespace tabulyx::html {

class CChartBase {
 public:
  // Creates the chart component and its chart of `type`: the first of
  // "OWC11.ChartSpace", "OWC10.ChartSpace" and "OWC.Chart" that is
  // registered. REGDB_E_CLASSNOTREG when none is; the component's failure
  // otherwise. The picture height starts at 300.
  com::HRESULT Create(std::int32_t type);
  // Texts are plain text (see document::PlainText); empty hides a title.
  com::HRESULT SetTitle(std::u16string_view text);
  com::HRESULT SetCategoryAxisTitle(std::u16string_view text);
  com::HRESULT SetValueAxisTitle(std::u16string_view text);
  // Value axis labels: decimals below 0 "General", 0 "0", d "0." and d
  // zeros; `percent` appends a quoted percent sign, and then
  // `percentage_axes` fixes the axis from 0 to 100.
  com::HRESULT SetNumberFormat(bool percent, bool percentage_axes, std::int32_t decimals);
  com::HRESULT SetLegend(bool show, std::int32_t position);
  com::HRESULT AddSeries(std::u16string_view name, const std::vector<std::u16string>& categories,
                         const std::vector<double>& values);
  // Fits the picture height to a long legend at the right: 52 + 22.22 per
  // entry (truncated) for more than 11 entries, at most 8192.
  void FitSize();
  // Saves the picture, width() x height(), as a GIF file at `path`.
  com::HRESULT ExportPicture(const std::u16string& path);

  // 600 up to a height of 300, then twice the height, at most 1024.
  std::int32_t width() const;
  std::int32_t height() const { return height_; }
  // The plain title text.
  const std::u16string& title() const { return title_; }

  // The value axis number format for these arguments.
  static std::u16string NumberFormat(bool percent, std::int32_t decimals);

 private:
  com::ComPtr<chart::IChartSpace> space_;
  std::int32_t type_ = chart::kColumnClustered;
  std::int32_t height_ = 300;
  bool legend_shown_ = false;
  std::int32_t legend_position_ = chart::kLegendRight;
  size_t series_ = 0;
  size_t categories_ = 0;
  std::u16string title_;
};

// Whether a chart type is one of the pies (their legend lists the categories).
bool IsPieChart(std::int32_t type);

}  // namespace tabulyx::html
