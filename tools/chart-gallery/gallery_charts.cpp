/*
 * Builds the gallery's list of charts. Each entry pairs a caption and a pixel size with a fill
 * function that configures a new IChartSpace through its setters and series. The first 17 entries
 * draw the same survey data under every listed chart type: cartesian types use Agreement, line
 * types use Trend and pie types use Shares. The nine entries after them each stress one layout
 * case. The fill functions keep no state between calls, so a caller can run any entry on a new
 * chart object any number of times and in any order.
 */
#include "tools/chart-gallery/gallery_charts.h"

#include <cmath>
#include <limits>

namespace tabulyx::gallery {
namespace {

using chart::IChartSpace;

// Category labels shared by Agreement and Shares; every series added over them carries five
// values, one per answer, in this order.
const std::vector<std::u16string> kAgreement = {u"Strongly agree", u"Agree", u"Neither agree nor disagree",
                                                u"Disagree", u"Strongly disagree"};

// Caption for a chart type: its descriptive name with the type's number in parentheses. Every type
// GalleryCharts passes has a case here, so "?" appears only for a type added to the lists below
// without a case.
const char* TypeName(std::int32_t type) {
  switch (type) {
    case chart::kColumnClustered: return "Clustered Column (0)";
    case chart::kColumnStacked: return "Stacked Column (1)";
    case chart::kBarClustered: return "Clustered Bar (3)";
    case chart::kBarStacked: return "Stacked Bar (4)";
    case chart::kLine: return "Line (6)";
    case chart::kLineMarkers: return "Line with Markers (7)";
    case chart::kLineStacked: return "Stacked Line (8)";
    case chart::kLineStacked100Markers: return "100% Stacked Line with Markers (11)";
    case chart::kPie: return "Pie (18)";
    case chart::kPieExploded: return "Separated Pie (19)";
    case chart::kColumn3D: return "3D Column (46)";
    case chart::kColumnClustered3D: return "3D Clustered Column (47)";
    case chart::kColumnStacked3D: return "3D Stacked Column (48)";
    case chart::kBarClustered3D: return "3D Clustered Bar (51)";
    case chart::kBarStacked3D: return "3D Stacked Bar (52)";
    case chart::kPie3D: return "3D Pie (58)";
    case chart::kPieExploded3D: return "3D Separated Pie (59)";
    default: return "?";
  }
}

// Agreement by age group, as column percentages.
void Agreement(IChartSpace& c, std::int32_t type) {
  // Three series over the same five categories. The value format puts a quoted literal percent
  // sign after an integer, so the values are already percentages and are not scaled.
  c.SetChartType(type);
  c.SetTitle(u"Q4. The service met my needs ( Region: North )");
  c.SetCategoryAxisTitle(u"Q4. The service met my needs");
  c.SetValueAxisTitle(u"ColPercent");
  c.SetValueAxisNumberFormat(u"0\"%\"");
  c.SetLegend(true, chart::kLegendRight);
  c.AddSeries(u"18-34", kAgreement, {24.1, 38.5, 17.9, 12.4, 7.1});
  c.AddSeries(u"35-54", kAgreement, {30.2, 35.0, 15.1, 12.6, 7.1});
  c.AddSeries(u"55+", kAgreement, {36.8, 33.3, 14.2, 9.9, 5.8});
}

// One answer's shares, for the pies.
void Shares(IChartSpace& c, std::int32_t type) {
  // Reuses the 35-54 values from Agreement as the only series; the newline in the title splits it
  // over two lines.
  c.SetChartType(type);
  c.SetTitle(u"Q4. The service met my needs: ( Region: North )\nAge: 35-54");
  c.SetLegend(true, chart::kLegendRight);
  c.AddSeries(u"35-54", kAgreement, {30.2, 35.0, 15.1, 12.6, 7.1});
}

// Quarterly trend, for the lines.
void Trend(IChartSpace& c, std::int32_t type) {
  c.SetChartType(type);
  c.SetTitle(u"Satisfaction index by quarter");
  c.SetCategoryAxisTitle(u"Quarter");
  // Only the 100% stacked type shows shares rather than the means themselves, so it alone gets a
  // different value-axis title.
  c.SetValueAxisTitle(type == chart::kLineStacked100Markers ? u"Share of total" : u"Mean");
  c.SetValueAxisNumberFormat(u"0.0");
  c.SetLegend(true, chart::kLegendRight);
  const std::vector<std::u16string> quarters = {u"Q1 2023", u"Q2 2023", u"Q3 2023", u"Q4 2023",
                                                u"Q1 2024", u"Q2 2024", u"Q3 2024", u"Q4 2024"};
  c.AddSeries(u"Online", quarters, {7.1, 7.3, 7.2, 7.6, 7.9, 8.0, 8.2, 8.1});
  c.AddSeries(u"In store", quarters, {6.4, 6.5, 6.9, 6.8, 7.0, 7.2, 7.1, 7.4});
  c.AddSeries(u"Telephone", quarters, {5.2, 5.0, 5.3, 5.6, 5.5, 5.9, 6.1, 6.0});
}

void Chinese(IChartSpace& c) {
  c.SetChartType(chart::kColumnClustered);
  // Titles, axis titles, category names and series names are all in Chinese script; there are two
  // series over five categories.
  c.SetTitle(u"您对我们的服务满意吗？（地区：华东）");
  c.SetCategoryAxisTitle(u"满意度");
  c.SetValueAxisTitle(u"百分比");
  c.SetValueAxisNumberFormat(u"0\"%\"");
  c.SetLegend(true, chart::kLegendRight);
  const std::vector<std::u16string> answers = {u"非常满意", u"满意", u"一般", u"不满意", u"非常不满意"};
  c.AddSeries(u"男性", answers, {28.4, 41.0, 17.3, 9.1, 4.2});
  c.AddSeries(u"女性", answers, {31.9, 38.2, 16.6, 9.8, 3.5});
}

void ChinesePie(IChartSpace& c) {
  // Counts rather than percentages: one series over five categories, drawn only as a 3D pie.
  c.SetChartType(chart::kPie3D);
  c.SetTitle(u"您最常使用的购物渠道\n频率");
  c.SetLegend(true, chart::kLegendRight);
  c.AddSeries(u"频率", {u"网上商城", u"实体店", u"电话订购", u"移动应用程序", u"其他"}, {412, 268, 57, 331, 24});
}

void LongLabels(IChartSpace& c) {
  c.SetChartType(chart::kColumnClustered);
  c.SetTitle(u"Q12. Which of the following statements best describes how you feel about the new opening "
             u"hours of your local branch? ( Customers who visited in the last 12 months )");
  c.SetCategoryAxisTitle(u"Q12. Statement");
  c.SetValueAxisTitle(u"Count");
  c.SetValueAxisNumberFormat(u"0");
  c.SetLegend(true, chart::kLegendBottom);
  const std::vector<std::u16string> statements = {
      u"The new hours suit me much better than before",
      u"The new hours suit me slightly better",
      u"No real difference for me",
      u"The new hours are slightly less convenient for me",
      u"The new hours are much less convenient",
      u"I had not noticed that the opening hours had changed",
      u"Don't know / prefer not to say"};
  // Two series of seven counts, one count per statement; the series names are long as well.
  c.AddSeries(u"Visited weekly or more often (base: 812 respondents)", statements, {212, 188, 240, 64, 38, 51, 19});
  c.AddSeries(u"Visited less often than weekly (base: 1,204 respondents)", statements,
              {198, 231, 402, 122, 77, 140, 34});
}

void ManyCategories(IChartSpace& c) {
  c.SetChartType(chart::kColumnStacked);
  c.SetTitle(u"Brand awareness by brand ( Total sample )");
  c.SetValueAxisTitle(u"ColPercent");
  c.SetValueAxisNumberFormat(u"0\"%\"");
  c.SetLegend(true, chart::kLegendRight);
  // Twenty-two categories in two stacked series, generated from the name list, so the count
  // follows the list's length.
  std::vector<std::u16string> brands;
  std::vector<double> spontaneous, prompted;
  const char16_t* names[] = {u"Northwind", u"Contoso", u"Fabrikam", u"Litware", u"Tailspin", u"Woodgrove",
                             u"Adventure Works", u"Proseware", u"Wingtip", u"Alpine Ski House", u"Coho Winery",
                             u"Blue Yonder", u"Fourth Coffee", u"Humongous", u"Lucerne Publishing",
                             u"Margie's Travel", u"Trey Research", u"Graphic Design Institute", u"Wide World",
                             u"Southridge Video", u"City Power & Light", u"Consolidated Messenger"};
  for (size_t i = 0; i < std::size(names); ++i) {
    brands.push_back(names[i]);
    // Falls by 1.4 per brand: 38 for the first brand, and 38 - 21 × 1.4 = 8.6 for the last.
    spontaneous.push_back(38 - static_cast<double>(i) * 1.4);
    // Stays from 30 up to just under 55: i = 3 gives 30 + 21.9 = 51.9, and i = 4 gives 30 +
    // fmod(29.2, 25) = 34.2.
    prompted.push_back(30 + std::fmod(static_cast<double>(i) * 7.3, 25));
  }
  c.AddSeries(u"Spontaneous", brands, spontaneous);
  c.AddSeries(u"Prompted", brands, prompted);
}

void NegativeValues(IChartSpace& c) {
  c.SetChartType(chart::kBarClustered);
  c.SetTitle(u"Net promoter score change since last wave");
  c.SetCategoryAxisTitle(u"Segment");
  c.SetValueAxisTitle(u"Change in points");
  c.SetValueAxisNumberFormat(u"0.0");
  c.SetLegend(true, chart::kLegendTop);
  const std::vector<std::u16string> segments = {u"Students", u"Young professionals", u"Families",
                                                u"Empty nesters", u"Retired"};
  c.AddSeries(u"Wave 3", segments, {4.5, -2.25, 1.0, -6.75, 3.5});
  // The quiet NaN marks the last value of Wave 4 as missing; the other values mix both signs.
  c.AddSeries(u"Wave 4", segments, {2.0, 3.5, -1.5, -2.0, std::numeric_limits<double>::quiet_NaN()});
}

void FixedScale(IChartSpace& c) {
  c.SetChartType(chart::kLineMarkers);
  c.SetTitle(u"Share choosing our brand, fixed 0-50% axis (values above are clipped)");
  c.SetValueAxisNumberFormat(u"0.00\"%\"");
  // Pins the value axis to 0..50, while Brand A reaches 55 and 61 in April and May.
  c.SetValueAxisScale(0, 50);
  c.SetLegend(true, chart::kLegendLeft);
  const std::vector<std::u16string> months = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun"};
  c.AddSeries(u"Brand A", months, {32, 41, 47, 55, 61, 49});
  c.AddSeries(u"Brand B", {}, {12, 18, 15});  // shorter: the rest is missing
}

void LongLegend(IChartSpace& c) {
  c.SetChartType(chart::kColumnClustered);
  c.SetTitle(u"Mean rating by store ( all stores )");
  c.SetValueAxisTitle(u"Mean");
  c.SetValueAxisNumberFormat(u"0.00");
  c.SetLegend(true, chart::kLegendRight);
  // Fourteen series of three values, named Store A to Store N from u'A' + s; only Store D (s = 3)
  // gets the long suffix. For s = 13 the values are 4.01, 3.08 and 3.2.
  for (int s = 0; s < 14; ++s) {
    std::u16string name = u"Store ";
    name += static_cast<char16_t>(u'A' + s);
    name += s == 3 ? u" - the large flagship store in the city centre" : u"";
    c.AddSeries(name, {u"Staff", u"Choice", u"Prices"}, {3.1 + s * 0.07, 3.6 - s * 0.04, 2.9 + (s % 5) * 0.1});
  }
}

void NoData(IChartSpace& c) {
  // Sets a type, a title and a legend but adds no series.
  c.SetChartType(chart::kColumnClustered);
  c.SetTitle(u"A chart without series");
  c.SetLegend(true, chart::kLegendRight);
}

}  // namespace

// Entries come in a fixed order: nine cartesian, four line, four pie, then nine special cases, 26
// in all. Sheet numbers its files and cells in this order. The long legend's height of 363 follows
// 52 + 14 × 22.22 = 363.08, and its width is twice that height.
std::vector<GalleryChart> GalleryCharts() {
  std::vector<GalleryChart> charts;
  const std::int32_t cartesian[] = {chart::kColumnClustered, chart::kColumnStacked, chart::kBarClustered,
                                    chart::kBarStacked, chart::kColumn3D, chart::kColumnClustered3D,
                                    chart::kColumnStacked3D, chart::kBarClustered3D, chart::kBarStacked3D};
  for (std::int32_t type : cartesian)
    charts.push_back({TypeName(type), 600, 300, [type](IChartSpace& c) { Agreement(c, type); }});
  for (std::int32_t type : {chart::kLine, chart::kLineMarkers, chart::kLineStacked, chart::kLineStacked100Markers})
    charts.push_back({TypeName(type), 600, 300, [type](IChartSpace& c) { Trend(c, type); }});
  for (std::int32_t type : {chart::kPie, chart::kPieExploded, chart::kPie3D, chart::kPieExploded3D})
    charts.push_back({TypeName(type), 600, 300, [type](IChartSpace& c) { Shares(c, type); }});
  charts.push_back({"Chinese texts", 600, 300, Chinese});
  charts.push_back({"Chinese texts, 3D pie", 600, 300, ChinesePie});
  charts.push_back({"Long labels, legend at the bottom", 600, 300, LongLabels});
  charts.push_back({"Many categories", 600, 300, ManyCategories});
  charts.push_back({"Negative and missing values, legend at the top", 600, 300, NegativeValues});
  charts.push_back({"Fixed scale, short series, legend at the left", 600, 300, FixedScale});
  // The height an exporter gives a long legend: 52 + 22.22 per entry.
  charts.push_back({"Long legend (14 entries)", 726, 363, LongLegend});
  charts.push_back({"No series", 600, 300, NoData});
  return charts;
}

}  // namespace tabulyx::gallery
