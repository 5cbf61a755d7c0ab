// Chart templates and user-defined chart types: the template's type and
// formatting are taken, our data, texts and later settings stay, and
// damaged or hostile templates are refused.
#include "platform/office/drawingml/chart_template_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/office/drawingml/chart_part_writer.h"
#include "platform/office/drawingml/user_chart_types.h"
#include "platform/office/package/package_writer.h"
#include "tests/platform/office/drawingml/chart_fixture.h"
#include "tests/platform/office/drawingml/template_samples.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::drawingml {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SampleChart;

// Reads a template package built around the given chart part. A failed read is reported as a test
// failure, but the default-constructed template is still returned, so the calling test goes on
// with it.
ChartTemplate ReadSample(const char* chart_part) {
  ChartTemplate chart_template;
  Status status = ReadChartTemplate(testing::TemplatePackage(chart_part), chart_template);
  EXPECT_TRUE(status.ok()) << status.message();
  return chart_template;
}

TEST(ChartTemplateTest, FormattingIsTakenAndOurDataKept) {
  Chart chart = SampleChart(xl::kLine);
  chart.title() = {.shown = true, .text = "Our title", .font = TextFont{"Arial", 14, true}};
  chart.value_axis_title() = {.shown = true, .text = "Our axis"};
  // ApplyTemplate turns the line chart into the template's stacked bar chart and takes its axes,
  // legend and formatting, while the title and axis-title texts set above stay.
  chart.ApplyTemplate(ReadSample(testing::kBarTemplate));

  EXPECT_EQ(chart.type(), xl::kBarStacked);
  EXPECT_TRUE(chart.title().shown);
  EXPECT_FALSE(chart.title().font) << "the template's title formatting replaces the font";
  EXPECT_EQ(chart.legend().position, LegendPosition::Top);
  EXPECT_TRUE(chart.category_axis().title.shown);
  // The template's value axis has no title, so shown flips to false, yet the text set before the
  // template is kept.
  EXPECT_FALSE(chart.value_axis().title.shown);
  EXPECT_EQ(chart.value_axis().title.text, "Our axis");
  // Scale 10 to 200 by 50 comes from the template's c:min, c:max and c:majorUnit, and spacing 2
  // comes from c:tickLblSkip on the category axis.
  EXPECT_EQ(chart.value_axis().minimum, 10);
  EXPECT_EQ(chart.value_axis().maximum, 200);
  EXPECT_EQ(chart.value_axis().major_unit, 50);
  EXPECT_EQ(chart.category_axis().tick_label_spacing, 2);
  EXPECT_EQ(chart.category_axis().major_tick_mark, TickMark::Inside);

  // The serialized part is checked by substrings, so these expectations rely on the writer's exact
  // element order, attribute spelling and quoting.
  std::string xml = ChartPartXml(chart);
  EXPECT_THAT(xml, AllOf(HasSubstr("<c:roundedCorners val=\"1\"/>"), HasSubstr("<a:srgbClr val=\"C00000\"/>"),
                         HasSubstr("<a:srgbClr val=\"FFFF00\"/>"), HasSubstr("<a:srgbClr val=\"00B050\"/>"),
                         HasSubstr("<c:gapWidth val=\"55\"/>"), HasSubstr("<c:tickLblPos val=\"low\"/>"),
                         HasSubstr("<c:numFmt formatCode=\"0.0\" sourceLinked=\"0\"/>"),
                         HasSubstr("<c:dispBlanksAs val=\"zero\"/>"), HasSubstr("<a:defRPr sz=\"900\"/>"),
                         HasSubstr("<c:showVal val=\"1\"/>")));
  // Our data and title text, none of the template's.
  EXPECT_THAT(xml, AllOf(HasSubstr("<c:f>'T1_Ch'!$B$2:$D$2</c:f>"), HasSubstr("<a:t>Our title</a:t>"),
                         Not(HasSubstr("Template")), Not(HasSubstr("Sheet1")), Not(HasSubstr("<c:v>99</c:v>"))));
  // What could not come along: extensions, Office's alternate content, the
  // picture the template's own relationships held, labels of its points.
  EXPECT_THAT(xml, AllOf(Not(HasSubstr("extLst")), Not(HasSubstr("c14")), Not(HasSubstr("r:embed")),
                         HasSubstr("<a:blipFill><a:stretch><a:fillRect/></a:stretch></a:blipFill>"),
                         Not(HasSubstr("<c:dLbl>"))));
  // The template's gridlines replace Excel's default ones.
  EXPECT_THAT(xml, Not(HasSubstr("<c:majorGridlines/>")));
}

TEST(ChartTemplateTest, LaterSettingsOverrideTheTemplate) {
  Chart chart = SampleChart(xl::kColumnClustered);
  chart.ApplyTemplate(ReadSample(testing::kBarTemplate));
  // The Excel renderer's order: template, then labels off, type, scale, legend.
  chart.RemoveDataLabels();
  // Setting clustered columns after the template changes the grouping and direction but keeps the
  // template's red series fill, as the C00000 expectation below shows.
  ASSERT_TRUE(chart.SetType(xl::kColumnClustered).ok());
  // Scale 0 to 1 replaces the template's 10 to 200, and the output lists c:max before c:min, in
  // the order the sample uses.
  ASSERT_TRUE(chart.SetValueMinimum(0).ok());
  ASSERT_TRUE(chart.SetValueMaximum(1).ok());
  chart.legend().position = LegendPosition::Right;
  chart.title().text = "Ours";
  // A font set after ApplyTemplate cleared the title font comes out as the Arial latin typeface.
  chart.title().font = TextFont{"Arial", 14, true};

  std::string xml = ChartPartXml(chart);
  EXPECT_THAT(xml, AllOf(HasSubstr("<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>"),
                         HasSubstr("<c:max val=\"1\"/><c:min val=\"0\"/>"), HasSubstr("<c:legendPos val=\"r\"/>"),
                         HasSubstr("<a:srgbClr val=\"C00000\"/>"), Not(HasSubstr("c:dLbls")),
                         HasSubstr("<a:latin typeface=\"Arial\"/>")));
  // A built-in type applied as a custom type drops the template's look.
  ASSERT_TRUE(chart.ApplyBuiltInType(xl::kColumnClustered).ok());
  // Unlike SetType, ApplyBuiltInType discards the template formatting: the red fill goes and
  // Excel's default gridlines come back.
  EXPECT_THAT(ChartPartXml(chart), AllOf(Not(HasSubstr("C00000")), HasSubstr("<c:majorGridlines/>")));
}

TEST(ChartTemplateTest, APieTemplateMakesAPie) {
  Chart chart = SampleChart(xl::kColumnClustered);
  chart.title().shown = true;
  chart.ApplyTemplate(ReadSample(testing::kPieTemplate));
  EXPECT_EQ(chart.type(), xl::kPieExploded);
  // The pie template sets autoTitleDeleted, so the title shown before the template is hidden.
  EXPECT_FALSE(chart.title().shown);
  EXPECT_EQ(chart.series().size(), 2u) << "the other series stay for a change of type";
  std::string xml = ChartPartXml(chart);
  // A pie draws only the first series, so Tea is written and Coffee is not, even though series()
  // still holds both, and no category axis is written.
  EXPECT_THAT(xml, AllOf(HasSubstr("<c:explosion val=\"12\"/>"), HasSubstr("<a:srgbClr val=\"4472C4\"/>"),
                         HasSubstr("<c:showPercent val=\"1\"/>"), HasSubstr("<c:firstSliceAng val=\"90\"/>"),
                         HasSubstr("<c:v>Tea</c:v>"), Not(HasSubstr("Coffee")), Not(HasSubstr("c:catAx"))));
  // Back to columns: the slices' look does not apply to bars.
  ASSERT_TRUE(chart.SetType(xl::kColumnClustered).ok());
  // Switching back writes Coffee again and drops explosion, which belongs only to the pie slices.
  EXPECT_THAT(ChartPartXml(chart), AllOf(Not(HasSubstr("c:explosion")), HasSubstr("Coffee")));
}

// A package holding `part` as the chart part, or not a package at all.
std::string Damaged(const std::string& what) {
  // The text starts with the zip local-header signature but holds no archive after it, so the
  // reader has to fail after the signature check.
  if (what == "not a zip") return "PK\x03\x04 this is not an archive";
  std::string good = testing::TemplatePackage(testing::kBarTemplate);
  // Halving a valid package cuts off the archive's central directory at its end.
  if (what == "truncated") return good.substr(0, good.size() / 2);
  // The chart part opens an element that is never closed.
  if (what == "not XML") return testing::TemplatePackage("<c:chartSpace xmlns:c=\"x\"><unclosed>");
  if (what == "not a chart") return testing::TemplatePackage("<workbook/>");
  // The XML is well formed and holds a chart, but its only plot is an area chart, a kind the
  // reader refuses.
  if (what == "area chart") {
    return testing::TemplatePackage(
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart><c:plotArea>"
        "<c:areaChart/></c:plotArea></c:chart></c:chartSpace>");
  }
  // A real package written with PackageWriter whose only part is /other.xml, so no chart part can
  // be found.
  if (what == "no chart part") {
    xml::StringSink out;
    package::PackageWriter package(out);
    EXPECT_TRUE(package.AddPart("/other.xml", "application/xml", "<a/>").ok());
    EXPECT_TRUE(package.Finish().ok());
    return out.Utf8();
  }
  if (what == "zip bomb") {
    // 40 MB of blanks inside the chart part deflate to some 40 KB.
    std::string part = testing::kPieTemplate;
    // 40u << 20 is 41943040 spaces, inserted just before the closing chartSpace tag. The XML stays
    // valid, so the refusal has to come from the inflated size, not from parsing.
    part.insert(part.rfind("</c:chartSpace>"), std::string(40u << 20, ' '));
    return testing::TemplatePackage(part);
  }
  return {};
}

TEST(ChartTemplateTest, DamagedAndHostileTemplatesAreRefused) {
  struct Case {
    const char* what;
    const char* reason;
  } cases[] = {
      {"not a zip", "The chart template cannot be used"},
      {"truncated", "The chart template cannot be used"},
      {"not XML", "its chart part is not well-formed XML"},
      {"not a chart", "does not hold a chart"},
      {"area chart", "is not a bar, column, line or pie chart"},
      {"no chart part", "it has no chart part"},
      {"zip bomb", "The chart template cannot be used"},
  };
  for (const Case& c : cases) {
    ChartTemplate chart_template;
    // The output is preset to Line so that the last check shows a refused read leaves the caller's
    // template untouched.
    chart_template.plot.kind = PlotKind::Line;
    Status status = ReadChartTemplate(Damaged(c.what), chart_template);
    EXPECT_FALSE(status.ok()) << c.what;
    EXPECT_THAT(status.message(), HasSubstr(c.reason)) << c.what;
    EXPECT_EQ(chart_template.plot.kind, PlotKind::Line) << c.what << ": the template was changed";
  }
}

TEST(UserChartTypeTest, FoundByNameInTheFolder) {
  tabulyx::testing::TempDir dir;
  // Broken.crtx holds plain text, so finding a file by name and reading it as a template can fail
  // separately.
  tabulyx::testing::WriteTextFile(dir.File("Red Bars.crtx"), testing::TemplatePackage(testing::kBarTemplate));
  tabulyx::testing::WriteTextFile(dir.File("Broken.crtx"), "not a template");

  Chart chart = SampleChart(xl::kColumnClustered);
  // The lookup ignores case: "red bars" finds "Red Bars.crtx" in the folder.
  Status applied = ApplyUserDefinedType(chart, "red bars", dir.path());
  ASSERT_TRUE(applied.ok()) << applied.message();
  EXPECT_EQ(chart.type(), xl::kBarStacked);

  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"Blue Bars", "There is no user-defined chart type \"Blue Bars\""},
      {"../Red Bars", "cannot be the name of a user-defined chart type"},
      {"", "cannot be the name of a user-defined chart type"},
      {"Broken", "The chart template cannot be used"},
  };
  for (const Case& c : cases) {
    Chart other = SampleChart(xl::kLine);
    Status status = ApplyUserDefinedType(other, c.name, dir.path());
    EXPECT_THAT(status.message(), HasSubstr(c.reason)) << c.name;
    // Each refusal, including the path-like "../Red Bars" and the empty name, must leave the chart
    // as the line chart it was.
    EXPECT_EQ(other.type(), xl::kLine) << c.name;
  }
}

TEST(UserChartTypeTest, TheDefaultFolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The old value is copied, because the pointer getenv returned may not stay valid after setenv.
  std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(DefaultUserChartTypeFolder(), "/data/home/tabulyx/chart-types");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  // The fallback folder is not checked in full, only its last component and that it differs from
  // the ignored relative path.
  EXPECT_EQ(DefaultUserChartTypeFolder().filename(), "chart-types");
  EXPECT_NE(DefaultUserChartTypeFolder(), "relative/tabulyx/chart-types");
  // Restores the variable, or unsets it if it was absent, so later tests see the environment as
  // before.
  if (saved) setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tabulyx::office::drawingml
