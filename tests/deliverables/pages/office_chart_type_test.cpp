// The chart type box of the three Office pages: chart type names, custom
// chart types, chart template files and their folder, and the Office 2007
// rule that hides templates from older Office.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/registry/registry.h"
#include "tests/deliverables/pages/page_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

// One Office page: the ids of the chart type combo and the template browse button, the expected
// filter, and a check box that choosing a template sets (0 when there is none).
struct ChartTypeCase {
  std::string deliverable;
  int combo, browse;
  std::u16string filter;
  int display_charts;  // checked by choosing a template (0: none)
};
// Test names and failures name the deliverable.
void PrintTo(const ChartTypeCase& c, std::ostream* os) { *os << c.deliverable; }

// Only Sheetwright has the check box that choosing a template ticks.
const ChartTypeCase kCases[] = {
    {"Docwright", 228, 206, u"图表模板(*.crtx)|*.crtx|", 0},
    {"Sheetwright", 205, 249, u"图表模板(*.crtx)|*.crtx|", 209},
    {"Slidewright", 217, 211, u"图表模板(*.crtx)|*.crtx|", 0},
};

class ChartTypeBoxTest : public ::testing::TestWithParam<ChartTypeCase> {
 protected:
  const ChartTypeCase& c_ = GetParam();
};

// While a new enough Office is found, a stored template shows in the combo; choosing the item at
// index 13 stores its English name and clears both template settings.
TEST_P(ChartTypeBoxTest, ACaptionStoresItsChartTypeAndClearsTheTemplate) {
  ShownPage shown(c_.deliverable, kChinese);
  ASSERT_EQ(shown.Put({{u"ChartTemplate", u"old.crtx"}, {u"ChartTemplateLocation", u"/tmp"}}), com::S_OK);
  EXPECT_EQ(shown.Shown(c_.combo), u"old.crtx");  // Office 2007: the template is shown
  shown.page().Choose(c_.combo, 13);
  EXPECT_EQ(shown.Shown(c_.combo), u"饼图");
  EXPECT_EQ(shown.Setting(u"ChartType"), u"Pie");
  EXPECT_EQ(shown.Setting(u"ChartTemplate"), u"");
  EXPECT_EQ(shown.Setting(u"ChartTemplateLocation"), u"");
}

// A known caption maps to its English name, and other text is kept as a custom type. A .crtx name
// counts as a template only when a template folder is stored.
TEST_P(ChartTypeBoxTest, TypedTextIsAChartTypeOrATemplateFileName) {
  struct Case {
    std::u16string location, typed, chart_type, chart_template;
  };
  for (const Case& c : {
           Case{u"", u"三维饼图", u"3D Pie", u""},                 // a caption typed
           Case{u"", u"My Custom Type", u"My Custom Type", u""},  // a custom chart type, as typed
           Case{u"", u"", u"Clustered Column", u""},              // emptied: the default
           Case{u"/charts", u"brand.crtx", u"Clustered Column", u"brand.crtx"},
           Case{u"", u"brand.crtx", u"brand.crtx", u""},          // no folder: stored as the type
       }) {
    // A fresh page for each case, so no setting carries over from the one before.
    ShownPage shown(c_.deliverable, kChinese);
    ASSERT_EQ(shown.Put({{u"ChartTemplateLocation", c.location}}), com::S_OK);
    shown.page().Type(c_.combo, c.typed);
    EXPECT_EQ(shown.Setting(u"ChartType"), c.chart_type) << com::Narrow(c.typed);
    EXPECT_EQ(shown.Setting(u"ChartTemplate"), c.chart_template) << com::Narrow(c.typed);
  }
}

// Stored names are matched to captions ignoring case; a name with no caption is shown as stored.
TEST_P(ChartTypeBoxTest, ACustomChartTypeIsShownAsStored) {
  ShownPage shown(c_.deliverable, kChinese);
  ASSERT_EQ(shown.Put({{u"ChartType", u"stacked BAR"}}), com::S_OK);
  EXPECT_EQ(shown.Shown(c_.combo), u"堆积条形图");
  ASSERT_EQ(shown.Put({{u"ChartType", u"Mine"}}), com::S_OK);
  EXPECT_EQ(shown.Shown(c_.combo), u"Mine");
}

// DisplayCharts is cleared first where the page has that box, so the check below proves that
// choosing a template sets it; the chosen path is split into its folder and its file name.
TEST_P(ChartTypeBoxTest, BrowsingForATemplateStoresItsFolderAndShowsItsName) {
  ShownPage shown(c_.deliverable, kChinese);
  if (c_.display_charts) {
    ASSERT_EQ(shown.Put({{u"DisplayCharts", u"0"}}), com::S_OK);
  }
  ASSERT_EQ(shown.Put({{u"ChartTemplateLocation", u"/start/here"}}), com::S_OK);
  ASSERT_TRUE(shown.Control(c_.browse).visible);
  shown.services().QueueFile(u"/charts/brand.crtx");
  shown.page().Press(c_.browse);
  const auto& request = shown.services().file_requests.at(0);
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.filter, c_.filter);
  EXPECT_EQ(request.default_extension, u"crtx");
  EXPECT_EQ(request.initial_folder, u"/start/here");
  EXPECT_EQ(shown.Shown(c_.combo), u"brand.crtx");
  if (c_.display_charts) {
    EXPECT_TRUE(shown.Control(c_.display_charts).checked);
  }
  EXPECT_EQ(shown.Setting(u"ChartTemplateLocation"), u"/charts");
  EXPECT_EQ(shown.Setting(u"ChartTemplate"), u"brand.crtx");
}

// A temporary registry naming Excel.Application.11 as the current version is made active before
// the page is built; under it the browse button is hidden and the combo falls back to its default
// caption.
TEST_P(ChartTypeBoxTest, BeforeOffice2007TemplatesAreNeitherOfferedNorShown) {
  TempDir dir;
  registry::MachineRegistry machine(dir.WFile("registry.reg"));
  registry::ScopedActiveRegistry scope(machine);
  registry::KeyPath key{registry::Root::LocalMachine, {u"SOFTWARE", u"Classes", u"Excel.Application", u"CurVer"}};
  machine.CreateKeyAt(key, nullptr);
  machine.SetValueAt(key, u"", registry::StringValue(u"Excel.Application.11"));

  ShownPage shown(c_.deliverable, kChinese);
  ASSERT_EQ(shown.Put({{u"ChartTemplate", u"brand.crtx"}, {u"ChartTemplateLocation", u"/charts"}}), com::S_OK);
  EXPECT_FALSE(shown.Control(c_.browse).visible);
  EXPECT_EQ(shown.Shown(c_.combo), u"簇状柱形图");
  // Applying the page gives up the template the old Office cannot use.
  EXPECT_EQ(shown.Setting(u"ChartTemplate"), u"");
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ChartTypeBoxTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.deliverable; });

// Both pages keep the path box read-only and fill it by browsing; TemplateFileName holds the full
// path, and unchecking the box empties it. Docwright asks for no default extension.
TEST(OfficePageTest, TheWordAndPowerPointTemplateGroupsStoreThePathOnlyWhileChecked) {
  struct Case {
    std::string deliverable;
    int check, edit, browse;
    std::u16string filter, default_extension;
  };
  for (const Case& c : {Case{"Docwright", 222, 201, 205, u"文档模板 (*.dot;*.dotx)|*.dot;*.dotx|所有文件 (*.*)|*.*|", u""},
                        Case{"Slidewright", 208, 204, 205,
                             u"PowerPoint设计模板 (*.pot;*.potx)|*.pot;*.potx|所有文件(*.*)|*.*|", u"potx"}}) {
    ShownPage shown(c.deliverable, kChinese);
    EXPECT_TRUE(shown.Control(c.edit).read_only);
    shown.services().QueueFile(u"/templates/house.potx");
    shown.page().Press(c.browse);
    const auto& request = shown.services().file_requests.at(0);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, c.filter);
    EXPECT_EQ(request.default_extension, c.default_extension);
    EXPECT_EQ(shown.Setting(u"TemplateFileName"), u"/templates/house.potx");
    shown.page().Toggle(c.check, false);
    EXPECT_EQ(shown.Setting(u"TemplateFileName"), u"");
  }
}

}  // namespace
}  // namespace tabulyx::testing
