// The texts charts add to labels from the table: series bases, the base of
// the last category, column-proportion headings and letters.
#pragma once
#include <string>
#include <vector>

#include "excel/charts/chart_run.h"

namespace tabulyx::excel {

// " (<base>)": the series' value at the first base element of the category
// block (DisplaySeriesBase); empty when off, when anything is missing or
// the value is empty.
std::u16string SeriesBaseText(const ChartRun& run, const ChartMember& series, const CChartBlock* category_block);

// " (<last category> : <base>)": the value of the series block's first base
// element at the last chartable category (DisplayLastCategoryBase); empty
// when off, when anything is missing or the value is empty.
std::u16string LastCategoryBaseText(const ChartRun& run, const CChartBlock* series_block,
                                    const CChartBlock* category_block);

// ": <HeadingId>" of the element's heading when column proportions are
// charted and it has one; else empty.
std::u16string ColPropHeading(const ChartRun& run, const ChartMember& member);

// Shows the column-proportion letters of the table as the labels of the
// chart's points: series (first_series + i) and point (first_point + j) for
// series i and category j. Letters starting with "*" and single-value
// elements get none.
void AddColPropLabels(const ChartRun& run, office::drawingml::Chart& chart, const std::vector<ChartMember>& series,
                      const std::vector<ChartMember>& categories, size_t first_series = 0, size_t first_point = 0);

}  // namespace tabulyx::excel
