// What the renderer's slides are made of, as a reader meets them: every part
// of a presentation (the embedded workbooks too) valid against the schemas,
// for the kinds of slides the other tests make one by one.
#include <gtest/gtest.h>

#include <future>

#include "platform/office/presentation/pptx_writer.h"
#include "tests/platform/office/presentation/sample_deck_fixture.h"
#include "tests/powerpoint/slide_render_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

TEST(PowerPointConformance, SlidesOfEveryKindPassTheValidator) {
  TempDir dir;
  const std::string design = dir.File("brand.potm");
  WriteTextFile(design, office::presentation::samples::SampleTemplateBytes());
  const std::string annotations =
      "<Annotations><Annotation Position=\"TitleHeader\" Text=\"&lt;b&gt;Q1&lt;/b&gt; Awareness\"/>"
      "<Annotation Position=\"LeftHeader\" Text=\"Base\"/><Annotation Position=\"TitleFooter\" Text=\"Counts\"/>"
      "<Annotation Position=\"RightFooter\" Text=\"&lt;i&gt;Weighted&lt;/i&gt;\"/></Annotations>";
  struct Case {
    const char* name;
    std::string report;
    Changes changes;
    std::string design;
  };
  const Case cases[] = {
      // Annotations, a design template, a table chart, tables and charts by turns.
      {"designed.pptx", SimpleReport(2, {"E1", "!E2", "E3"}, {"M1", "M2"}, annotations),
       {{"DisplayOption", "Table and Chart"}, {"DisplayHeaders", "-1"}, {"DisplayFooters", "-1"},
        {"TemplateFileName", design}, {"ChartCategoryElements", "Per Table"}},
       design},
      // Charts per element, a pie, and a table with nothing to chart.
      {"elements.pptx", SimpleReport(1, {"E1", "E2", "B:Base"}, {"M1", "M2"}) + SimpleReport(1, {"B:Base"}, {"C:Base"}),
       {{"DisplayOption", "Chart Only"}, {"ChartCategoryElements", "Per Element"}, {"ChartType", "3D Pie"}},
       ""},
  };
  std::vector<std::pair<std::string, std::future<std::string>>> checks;
  for (const Case& c : cases) {
    std::string report = c.report;
    // Two reports side by side make one with the tables of both.
    if (const size_t second = report.find("<Document", 1); second != std::string::npos) {
      const size_t tables = report.find("<Table ", second);
      report = report.substr(0, report.find("</Tables>")) + report.substr(tables);
    }
    auto render = RenderSlides(report, c.changes, c.design);
    ASSERT_FALSE(render->error) << c.name << ": " << com::Narrow(render->error->description());
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(office::presentation::SavePptx(render->deck(), com::Widen(path), true).ok());
    checks.emplace_back(c.name, std::async(std::launch::async, OoxmlProblems, path));
  }
  for (auto& [name, problems] : checks) EXPECT_EQ(problems.get(), "") << name;
}

}  // namespace
}  // namespace tabulyx::testing
