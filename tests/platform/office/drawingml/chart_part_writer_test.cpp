// The chart part: every chart type and setting gives schema-valid markup
// with the plot, axes, caches and labels Excel reads the chart from.
#include "platform/office/drawingml/chart_part_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/office/drawingml/chart_template_reader.h"
#include "tests/platform/office/drawingml/chart_fixture.h"
#include "tests/platform/office/drawingml/template_samples.h"

namespace tabulyx::office::drawingml {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SampleChart;

// Twenty-three types: column and bar in clustered, stacked and 100% forms, flat and 3D, plus plain
// 3D column, line with and without markers, and pie flat, 3D and exploded.
constexpr int kEveryType[] = {
    xl::kColumnClustered,  xl::kColumnStacked,  xl::kColumnStacked100,  xl::k3DColumnClustered,
    xl::k3DColumnStacked,  xl::k3DColumnStacked100, xl::k3DColumn,      xl::kBarClustered,
    xl::kBarStacked,       xl::kBarStacked100,  xl::k3DBarClustered,    xl::k3DBarStacked,
    xl::k3DBarStacked100,  xl::kLine,           xl::kLineStacked,       xl::kLineStacked100,
    xl::kLineMarkers,      xl::kLineMarkersStacked, xl::kLineMarkersStacked100, xl::kPie,
    xl::k3DPie,            xl::kPieExploded,    xl::k3DPieExploded};

// A chart with every setting the Excel renderer makes.
Chart FullySetChart(int excel_type) {
  Chart chart = SampleChart(excel_type);
  // The "\r" splits the title into two lines, which TitlesAxesAndLegendAsSet expects as separate
  // runs; size 14 is written as sz="1400".
  chart.title() = {.shown = true, .text = "Drinks\rby region", .font = TextFont{"Arial", 14, true}};
  chart.legend() = {.shown = true, .position = LegendPosition::Bottom};
  chart.category_axis_title() = {.shown = true, .text = "Region"};
  chart.value_axis_title() = {.shown = true, .text = "Count"};
  // Minimum 0, maximum 1 and major unit 0.25 suit the "0%" value format set below.
  EXPECT_TRUE(chart.SetValueMinimum(0).ok());
  EXPECT_TRUE(chart.SetValueMaximum(1).ok());
  EXPECT_TRUE(chart.SetValueMajorUnit(0.25).ok());
  chart.SetValueNumberFormat("0%");
  chart.SetCategoryMajorTickMark(TickMark::None);
  EXPECT_TRUE(chart.SetTickLabelSpacing(1).ok());
  EXPECT_TRUE(chart.SetTickMarkSpacing(1).ok());
  // Indices are 0-based: point 1 of series 0 gets the text "b" and point 2, given nullopt, shows
  // its value; PointLabelsAndTheirRemoval checks both.
  EXPECT_TRUE(chart.SetPointLabel(0, 1, "b").ok());
  EXPECT_TRUE(chart.SetPointLabel(0, 2, std::nullopt).ok());
  return chart;
}

TEST(ChartPartWriterTest, EveryChartPartValidatesAgainstTheSchemas) {
  // Every part goes into one workbook so the validator runs once for all of them.
  std::vector<std::string> parts;
  for (int type : kEveryType) {
    parts.push_back(ChartPartXml(SampleChart(type)));
    parts.push_back(ChartPartXml(FullySetChart(type)));
  }
  // Charts dressed by a template, one of them removing its data labels.
  for (const char* sample : {testing::kBarTemplate, testing::kPieTemplate}) {
    ChartTemplate chart_template;
    ASSERT_TRUE(ChartTemplateFromChartPart(sample, chart_template).ok());
    Chart chart = FullySetChart(xl::kColumnClustered);
    chart.ApplyTemplate(chart_template);
    parts.push_back(ChartPartXml(chart));
    chart.RemoveDataLabels();
    parts.push_back(ChartPartXml(chart, {.external_data_id = ""}));
  }
  // Two label rows (multi-level categories) and literal data.
  Chart levels;
  testing::Grid grid = testing::SampleGrid();
  // With two label rows and one label column, A1:A2 is the corner above the series names; emptying
  // A2 leaves it blank, as A1 already is.
  grid.cells[{2, 1}] = std::monostate();
  ASSERT_TRUE(levels.SetSourceDataByRows(testing::SampleRange(), grid.Reader(), {.rows = 2, .columns = 1}).ok());
  parts.push_back(ChartPartXml(levels));
  Chart literal;
  // A series with no cell references; the empty category and the nullopt value give a blank label
  // and a missing point.
  literal.series().push_back({.name = {.text = "Sales"},
                              .categories = {.levels = {{"a", "", "c"}}},
                              .values = {.points = {1.0, std::nullopt, 3.0}}});
  parts.push_back(ChartPartXml(literal));
  // Caches with the cells' formats, one point of a format of its own.
  Chart formatted;
  // The temporary grid lives to the end of the full expression, which covers the call that reads
  // from it.
  ASSERT_TRUE(formatted.SetSourceDataByRows(testing::SampleRange(), testing::SampleGrid().Reader(), {},
                                            testing::SampleFormats()).ok());
  parts.push_back(ChartPartXml(formatted));

  testing::Validation result = testing::ValidatePackage(testing::WorkbookWithCharts(parts));
  if (result.skipped) GTEST_SKIP() << "no schema check (xmllint or python3 missing, or readers left out)";
  EXPECT_EQ(result.exit_code, 0) << result.output;
  // Chart parts are numbered from 1, so parts.size() names the last one; its OK line shows the
  // validator got through every part.
  EXPECT_THAT(result.output, HasSubstr("OK   /xl/charts/chart" + std::to_string(parts.size()) + ".xml"));
}

TEST(ChartPartWriterTest, EachTypeHasItsPlotMarkup) {
  // Each case lists markup that must appear in the sample chart's part and markup that must not.
  // Horizontal bars put the category axis on the left ("l"); 3D column adds a series axis with a
  // third id; the plain pie is expected to hold no "Coffee", so only Tea's series is written.
  struct Case {
    int type;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {xl::kColumnClustered, {"<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>", "<c:catAx>", "<c:axPos val=\"b\"/>"}, {"c:overlap", "c:view3D"}},
      {xl::kBarStacked, {"<c:barDir val=\"bar\"/><c:grouping val=\"stacked\"/>", "<c:overlap val=\"100\"/>", "<c:catAx><c:axId val=\"500000001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"l\"/>"}, {}},
      {xl::k3DBarClustered, {"<c:bar3DChart><c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>", "<c:shape val=\"box\"/>", "<c:view3D>"}, {"c:overlap", "c:serAx"}},
      {xl::k3DColumnStacked, {"<c:bar3DChart><c:barDir val=\"col\"/><c:grouping val=\"stacked\"/>"}, {"c:serAx"}},
      {xl::k3DColumn, {"<c:grouping val=\"standard\"/>", "<c:axId val=\"500000003\"/></c:bar3DChart>", "<c:serAx><c:axId val=\"500000003\"/>"}, {}},
      {xl::kLine, {"<c:lineChart><c:grouping val=\"standard\"/>", "<c:marker><c:symbol val=\"none\"/></c:marker>", "<c:marker val=\"0\"/>"}, {}},
      {xl::kLineStacked, {"<c:grouping val=\"stacked\"/>", "<c:symbol val=\"none\"/>"}, {}},
      {xl::kLineMarkers, {"<c:grouping val=\"standard\"/>", "<c:marker val=\"1\"/>"}, {"c:symbol"}},
      {xl::kLineMarkersStacked100, {"<c:grouping val=\"percentStacked\"/>", "<c:marker val=\"1\"/>"}, {"c:symbol"}},
      {xl::kPie, {"<c:pieChart><c:varyColors val=\"1\"/>", "<c:firstSliceAng val=\"0\"/>"}, {"c:explosion", "c:catAx", "c:axId", "Coffee"}},
      {xl::k3DPie, {"<c:pie3DChart><c:varyColors val=\"1\"/>", "<c:view3D><c:rotX val=\"30\"/>"}, {"c:explosion", "c:valAx"}},
      {xl::kPieExploded, {"<c:pieChart>", "<c:explosion val=\"25\"/>"}, {}},
      {xl::k3DPieExploded, {"<c:pie3DChart>", "<c:explosion val=\"25\"/>"}, {}},
  };
  for (const Case& c : cases) {
    std::string xml = ChartPartXml(SampleChart(c.type));
    for (const char* text : c.present) EXPECT_THAT(xml, HasSubstr(text)) << c.type;
    for (const char* text : c.absent) EXPECT_THAT(xml, Not(HasSubstr(text))) << c.type;
  }
}

TEST(ChartPartWriterTest, SeriesCarryReferencesAndCaches) {
  std::string xml = ChartPartXml(SampleChart(xl::kColumnClustered));
  // The series name is a reference to A2 with a cache of its one string.
  EXPECT_THAT(xml, HasSubstr("<c:tx><c:strRef><c:f>'T1_Ch'!$A$2</c:f><c:strCache><c:ptCount val=\"1\"/>"
                             "<c:pt idx=\"0\"><c:v>Tea</c:v></c:pt></c:strCache></c:strRef></c:tx>"));
  EXPECT_THAT(xml, HasSubstr("<c:cat><c:strRef><c:f>'T1_Ch'!$B$1:$D$1</c:f><c:strCache><c:ptCount val=\"3\"/>"
                             "<c:pt idx=\"0\"><c:v>North</c:v></c:pt><c:pt idx=\"1\"><c:v>South</c:v></c:pt>"
                             "<c:pt idx=\"2\"><c:v>East</c:v></c:pt></c:strCache></c:strRef></c:cat>"));
  // With no formats given the cache is "General", and whole numbers are written without decimals:
  // 10.0 becomes "10".
  EXPECT_THAT(xml, HasSubstr("<c:f>'T1_Ch'!$B$2:$D$2</c:f><c:numCache><c:formatCode>General</c:formatCode>"
                             "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>10</c:v></c:pt>"
                             "<c:pt idx=\"1\"><c:v>20.5</c:v></c:pt><c:pt idx=\"2\"><c:v>30</c:v></c:pt>"));
  // The empty cell is a gap, not a zero.
  EXPECT_THAT(xml, HasSubstr("<c:f>'T1_Ch'!$B$3:$D$3</c:f><c:numCache><c:formatCode>General</c:formatCode>"
                             "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>5</c:v></c:pt>"
                             "<c:pt idx=\"2\"><c:v>7</c:v></c:pt></c:numCache>"));
  // Set on the chart as a whole, so Coffee's missing C3 is drawn as a break in the series.
  EXPECT_THAT(xml, HasSubstr("<c:dispBlanksAs val=\"gap\"/>"));
}

TEST(ChartPartWriterTest, CachesAndALinkedValueAxisCarryTheCellsFormats) {
  Chart chart;
  ASSERT_TRUE(chart.SetSourceDataByRows(testing::SampleRange(), testing::SampleGrid().Reader(), {},
                                        testing::SampleFormats()).ok());
  std::string xml = ChartPartXml(chart);
  EXPECT_THAT(xml, HasSubstr("<c:f>'T1_Ch'!$B$2:$D$2</c:f><c:numCache><c:formatCode>0%</c:formatCode>"));
  // Coffee's cache takes "0.0" from its first cell; D3's own "0.00" is carried on its point, and
  // ptCount stays 3 though only two points are written.
  EXPECT_THAT(xml, HasSubstr("<c:f>'T1_Ch'!$B$3:$D$3</c:f><c:numCache><c:formatCode>0.0</c:formatCode>"
                             "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>5</c:v></c:pt>"
                             "<c:pt idx=\"2\" formatCode=\"0.00\"><c:v>7</c:v></c:pt>"));
  // Linked to the source, the axis is shown as the first series is: readers
  // take the code written here.
  EXPECT_THAT(xml, HasSubstr("<c:numFmt formatCode=\"0%\" sourceLinked=\"1\"/>"));
  // An explicit format replaces the linked one, so sourceLinked becomes 0.
  chart.SetValueNumberFormat("0.0%");
  EXPECT_THAT(ChartPartXml(chart), HasSubstr("<c:numFmt formatCode=\"0.0%\" sourceLinked=\"0\"/>"));
}

TEST(ChartPartWriterTest, TitlesAxesAndLegendAsSet) {
  std::string xml = ChartPartXml(FullySetChart(xl::kColumnClustered));
  // One paragraph per line, in the title's font.
  EXPECT_THAT(xml, HasSubstr("<a:r><a:rPr sz=\"1400\" b=\"1\"><a:latin typeface=\"Arial\"/></a:rPr><a:t>Drinks</a:t>"));
  EXPECT_THAT(xml, HasSubstr("<a:t>by region</a:t>"));
  EXPECT_THAT(xml, HasSubstr("<c:autoTitleDeleted val=\"0\"/>"));
  // The scaling lists max before min, whatever order they were set in.
  EXPECT_THAT(xml, HasSubstr("<c:scaling><c:orientation val=\"minMax\"/><c:max val=\"1\"/><c:min val=\"0\"/></c:scaling>"));
  EXPECT_THAT(xml, HasSubstr("<c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/>"));
  EXPECT_THAT(xml, HasSubstr("<c:majorUnit val=\"0.25\"/>"));
  EXPECT_THAT(xml, HasSubstr("<c:majorTickMark val=\"none\"/>"));
  EXPECT_THAT(xml, HasSubstr("<c:tickLblSkip val=\"1\"/><c:tickMarkSkip val=\"1\"/>"));
  EXPECT_THAT(xml, HasSubstr("<a:t>Region</a:t>"));
  EXPECT_THAT(xml, HasSubstr("<a:t>Count</a:t>"));

  Chart plain = SampleChart(xl::kColumnClustered);
  plain.legend().shown = false;
  std::string bare = ChartPartXml(plain);
  // The sample chart has no title, so autoTitleDeleted is 1; it keeps major gridlines and a linked
  // "General" axis format, and writes no major unit.
  EXPECT_THAT(bare, AllOf(HasSubstr("<c:autoTitleDeleted val=\"1\"/>"), Not(HasSubstr("<c:title>")),
                          Not(HasSubstr("<c:legend>")), HasSubstr("<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>"),
                          HasSubstr("<c:majorGridlines/>"), Not(HasSubstr("c:majorUnit"))));

  // Each legend position is written as its one-letter legendPos value.
  for (auto [position, text] : {std::pair{LegendPosition::Right, "r"}, std::pair{LegendPosition::Bottom, "b"},
                                std::pair{LegendPosition::Top, "t"}, std::pair{LegendPosition::Left, "l"}}) {
    plain.legend() = {.shown = true, .position = position};
    EXPECT_THAT(ChartPartXml(plain), HasSubstr(std::string("<c:legend><c:legendPos val=\"") + text + "\"/>"));
  }
}

TEST(ChartPartWriterTest, PointLabelsAndTheirRemoval) {
  Chart chart = FullySetChart(xl::kColumnClustered);
  std::string xml = ChartPartXml(chart);
  // Point 2 shows its own text, point 3 its value, the others nothing.
  EXPECT_THAT(xml, HasSubstr("<c:dLbls><c:dLbl><c:idx val=\"1\"/><c:tx><c:rich><a:bodyPr/><a:lstStyle/>"
                             "<a:p><a:r><a:t>b</a:t></a:r></a:p></c:rich></c:tx><c:showLegendKey val=\"0\"/>"
                             "<c:showVal val=\"1\"/>"));
  EXPECT_THAT(xml, HasSubstr("<c:dLbl><c:idx val=\"2\"/><c:showLegendKey val=\"0\"/><c:showVal val=\"1\"/>"));
  // After the per-point entries the series-wide setting hides values, so the remaining points show
  // no label.
  EXPECT_THAT(xml, HasSubstr("</c:dLbl><c:showLegendKey val=\"0\"/><c:showVal val=\"0\"/>"));

  EXPECT_TRUE(chart.HidePointLabel(0, 1).ok());
  EXPECT_THAT(ChartPartXml(chart), Not(HasSubstr("<c:idx val=\"1\"/><c:tx>")));
  chart.RemoveDataLabels();
  EXPECT_THAT(ChartPartXml(chart), Not(HasSubstr("c:dLbls")));

  // There are two series, Tea and Coffee, so index 2 is refused; point 3 is past Tea's three
  // points, and the message counts from 1: series 0, point 3 reads "Series 1 has no point 4".
  EXPECT_FALSE(chart.SetPointLabel(2, 0, "x").ok());
  Status past_end = chart.SetPointLabel(0, 3, "x");
  EXPECT_THAT(past_end.message(), HasSubstr("Series 1 has no point 4"));
}

TEST(ChartPartWriterTest, DataFromAnEmbeddedWorkbookIsNamed) {
  // A non-empty id writes externalData after the chart element, with autoUpdate 0.
  std::string xml = ChartPartXml(SampleChart(xl::kLine), {.external_data_id = "rId1"});
  EXPECT_THAT(xml, HasSubstr("</c:chart><c:externalData r:id=\"rId1\"><c:autoUpdate val=\"0\"/></c:externalData>"
                             "</c:chartSpace>"));
}

}  // namespace
}  // namespace tabulyx::office::drawingml
