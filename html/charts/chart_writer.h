// The charts of one table in an HTML page: which charts, with what data,
// titles and formats, saved as pictures in the files folder and shown by
// `img` elements; a note in the page for a chart that cannot be built.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "document/document.h"
#include "html/html_error.h"
#include "html/page_writer.h"
#include "html/report_pages.h"

namespace tabulyx::html {

// Writes the charts of `table` asked for by the settings of `w` and the
// table's own chart properties. Failures: 2023 when no chart component is
// registered, 2022 (chart title, table name, the component's reason) when
// the component fails, 2020 when the files folder cannot be made; the render
// stops then. Charts without suitable elements give notes 104, 105 or 106.
// `load_string` gives the strings (notes, "Frequency") in the language the
// report is written in.
HtmlStatus WriteCharts(const document::Document& doc, const document::Table& table, PageWriter& w,
                       const PictureFolder& pictures, const std::function<std::u16string(std::uint32_t)>& load_string);

// Messages and strings of the charts.
inline constexpr std::uint32_t kStrNoCategoryChart = 104;   // no category chart from these variables
inline constexpr std::uint32_t kStrNoSpecialChart = 105;    // no special chart from these variables
inline constexpr std::uint32_t kStrNoSuitableElements = 106;  // variable '%s', chart %s: no suitable elements
inline constexpr std::uint32_t kStrFrequency = 107;         // the series or variable that is not there
inline constexpr std::uint32_t kMsgChartFailed = 2022;      // cannot create chart %1 for table %2
inline constexpr std::uint32_t kMsgNoChartComponent = 2023;  // no chart component installed

}  // namespace tabulyx::html
