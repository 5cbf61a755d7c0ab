// The chart space object's checks: each refused setting or export fails
// with E_INVALIDARG (or the file error) and a description naming what is
// wrong, leaves no file, and keeps the chart as it was.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <functional>

#include "platform/chart/chart_space_object.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "tests/platform/chart/chart_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx {
namespace {

// Lists the names in a folder, leaving out . and .. entries. A folder that cannot be opened gives
// an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// Chart types 2 and -1, the number format #,##0, equal minimum and maximum, an infinite maximum,
// legend position 5, the jpeg filter, 15 pixels wide, 8193 pixels tall and an empty path are all
// refused. A missing folder maps to path not found and a folder as destination maps to access
// denied.
TEST(ChartSpaceObjectTest, RefusesWhatItCannotDrawWithADescription) {
  testing::TempDir dir;
  const std::u16string good = com::Widen(dir.File("chart.gif"));
  // what names the case in the trace, call makes the single refused call, hr is its expected
  // result, and says is a fragment the error description must contain.
  struct Case {
    const char* what;
    std::function<com::HRESULT(chart::IChartSpace&)> call;
    com::HRESULT hr;
    const char* says;
  } cases[] = {
      {"unknown type", [](auto& c) { return c.SetChartType(2); }, com::E_INVALIDARG, "Chart type 2"},
      {"no chart", [](auto& c) { return c.SetChartType(-1); }, com::E_INVALIDARG, "Chart type -1"},
      {"bad number format", [](auto& c) { return c.SetValueAxisNumberFormat(u"#,##0"); }, com::E_INVALIDARG,
       "number format '#,##0'"},
      {"minimum not below maximum", [](auto& c) { return c.SetValueAxisScale(5.0, 5.0); }, com::E_INVALIDARG,
       "minimum (5) must be below its maximum (5)"},
      {"infinite end", [](auto& c) { return c.SetValueAxisScale(std::nullopt, HUGE_VAL); }, com::E_INVALIDARG,
       "finite"},
      {"legend position", [](auto& c) { return c.SetLegend(true, 5); }, com::E_INVALIDARG, "Legend position 5"},
      {"unknown filter", [&](auto& c) { return c.ExportPicture(good, u"jpeg", 600, 300); }, com::E_INVALIDARG,
       "filter 'jpeg'"},
      {"too narrow", [&](auto& c) { return c.ExportPicture(good, u"gif", 15, 300); }, com::E_INVALIDARG,
       "15 x 300 pixels"},
      {"too tall", [&](auto& c) { return c.ExportPicture(good, u"gif", 600, 8193); }, com::E_INVALIDARG,
       "600 x 8193 pixels"},
      {"no path", [](auto& c) { return c.ExportPicture(u"", u"gif", 600, 300); }, com::E_INVALIDARG, "file name"},
      {"missing folder",
       [&](auto& c) { return c.ExportPicture(com::Widen(dir.File("none/chart.gif")), u"gif", 600, 300); },
       com::HresultFromWin32(com::win32::ERROR_PATH_NOT_FOUND), "does not exist"},
      {"folder in the way", [&](auto& c) { return c.ExportPicture(com::Widen(dir.path()), u"gif", 600, 300); },
       com::HresultFromWin32(com::win32::ERROR_ACCESS_DENIED), "cannot be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto chart = testing::NewChartSpace();
    testing::FillSurveyChart(*chart, chart::kColumnClustered);
    // Takes any error info left by earlier calls, so the info read after the call belongs to that
    // call.
    com::GetErrorInfo();
    EXPECT_EQ(c.call(*chart), c.hr);
    const auto info = com::GetErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_NE(com::Narrow(info->description).find(c.says), std::string::npos) << com::Narrow(info->description);
    EXPECT_EQ(info->source, chart::kChartSpaceProgId);
    EXPECT_EQ(info->interface_id, chart::IID_IChartSpace);
    // A refused export must not leave even a partial file in the folder.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{});
    // The chart is unchanged: it still exports as it was.
    EXPECT_EQ(chart->ExportPicture(good, u"gif", 600, 300), com::S_OK);
    // The check export wrote chart.gif. Removing it lets the next case start from an empty folder.
    std::remove(dir.File("chart.gif").c_str());
  }
}

// The model keeps the format text as given along with its parsed suffix. The unset minimum stays
// empty while the maximum is 100, and the two series' shared answers give five categories.
TEST(ChartSpaceObjectTest, KeepsTheChartAsDescribed) {
  auto chart = testing::NewChartSpace();
  testing::FillSurveyChart(*chart, chart::kBarStacked3D);
  ASSERT_EQ(chart->SetValueAxisScale(std::nullopt, 100.0), com::S_OK);
  // The cast relies on NewChartSpace handing out the interface of a ChartSpaceObject, which gives
  // access to its model.
  const auto& model = static_cast<chart::ChartSpaceObject*>(chart.get())->model();
  EXPECT_EQ(model.type, chart::kBarStacked3D);
  EXPECT_EQ(model.number_format_text, "0\"%\"");
  EXPECT_EQ(model.number_format.suffix, "%");
  EXPECT_FALSE(model.minimum);
  EXPECT_EQ(model.maximum, 100.0);
  ASSERT_EQ(model.series.size(), 2u);
  EXPECT_EQ(model.series[1].name, "Female");
  EXPECT_EQ(model.Categories().size(), 5u);
}

// Unusual data must still produce a GIF that decodes: no series, only missing values, a series
// shorter than the other, an all-zero pie, and values near the limits of double.
TEST(ChartSpaceObjectTest, MissingValuesAndNoSeriesStillDraw) {
  testing::TempDir dir;
  struct Case {
    const char* what;
    std::int32_t type;
    std::vector<double> first, second;
  } cases[] = {
      {"no series", chart::kColumnClustered, {}, {}},
      {"no series, pie", chart::kPie, {}, {}},
      {"all missing", chart::kLine, {NAN, NAN}, {}},
      {"short and missing", chart::kColumnStacked3D, {1, NAN, 3}, {2}},
      {"zero pie", chart::kPieExploded3D, {0, 0, 0}, {}},
      {"huge values", chart::kBarClustered, {1e300, -1e300, 5}, {}},
  };
  for (const auto& c : cases) {
    auto chart = testing::NewChartSpace();
    ASSERT_EQ(chart->SetChartType(c.type), com::S_OK);
    ASSERT_EQ(chart->SetLegend(true, chart::kLegendAutomatic), com::S_OK);
    const std::vector<std::u16string> categories = {u"a", u"b", u"c"};
    // An empty vector means that series is not added at all.
    if (!c.first.empty()) {
      ASSERT_EQ(chart->AddSeries(u"one", categories, c.first), com::S_OK);
    }
    if (!c.second.empty()) {
      ASSERT_EQ(chart->AddSeries(u"two", categories, c.second), com::S_OK);
    }
    EXPECT_EQ(chart->ExportPicture(com::Widen(dir.File("c.gif")), u"gif", 600, 300), com::S_OK) << c.what;
    EXPECT_TRUE(testing::DecodeGifFile(dir.File("c.gif")).gif) << c.what;
  }
}

// A query for IUnknown gives the chart's own IUnknown pointer, and each successful query's
// reference is released here. Error info is supported for IChartSpace but not for IUnknown.
TEST(ChartSpaceObjectTest, AnswersItsInterfacesOnly) {
  auto chart = testing::NewChartSpace();
  void* object = nullptr;
  ASSERT_EQ(chart->QueryInterface(com::IID_IUnknown, &object), com::S_OK);
  EXPECT_EQ(object, static_cast<com::IUnknown*>(chart.get()));
  static_cast<com::IUnknown*>(object)->Release();
  com::ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(chart->QueryInterface(com::IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), com::S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(chart::IID_IChartSpace), com::S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(com::IID_IUnknown), com::S_FALSE);
  support->Release();
  // The out pointer is set to a non-null value first, so the following checks show that a failed
  // query returns E_NOINTERFACE and writes null.
  object = reinterpret_cast<void*>(1);
  EXPECT_EQ(chart->QueryInterface(com::GuidOf("00000000-1111-2222-3333-444444444444"), &object), com::E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
}  // namespace tabulyx
