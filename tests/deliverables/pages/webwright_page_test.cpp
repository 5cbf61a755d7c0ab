// The HTML page's own combo boxes: display option, chart type, layout, and
// the presentation styles with the custom sheets of CssLocation.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

// Ids of the page's display option, chart type, presentation style and layout combos.
constexpr int kInclude = 220, kChartType = 229, kPresentation = 206, kLayout = 208;

class WebwrightPageTest : public ::testing::Test {
 protected:
  // Index of the entry whose caption is exactly `caption`, or -1.
  int IndexOf(int combo, const std::u16string& caption) {
    const auto& items = shown_.Control(combo).items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == caption) return static_cast<int>(i);
    return -1;
  }
  ShownPage shown_{"Webwright", kChinese};
  TempDir dir_;
};

// Each caption chosen stores its English name; a Put with names in another case still selects the
// matching captions.
TEST_F(WebwrightPageTest, TheListsShowTheirCaptionsAndStoreTheEnglishNames) {
  struct Case {
    int combo;
    std::u16string property, caption, stored;
  };
  for (const Case& c : {Case{kInclude, u"DisplayOption", u"图表和表", u"Chart and Table"},
                        Case{kChartType, u"ChartType", u"带数据标记的百分比堆积折线图", u"100% Stacked Line with Markers"},
                        Case{kChartType, u"ChartType", u"三维分离型饼图", u"3D Separated Pie"},
                        Case{kLayout, u"LayoutStyle", u"框架目录", u"Frame Table of Contents"},
                        Case{kLayout, u"LayoutStyle", u"目录", u"Table of Contents"}}) {
    const int index = IndexOf(c.combo, c.caption);
    ASSERT_GE(index, 0) << com::Narrow(c.caption);
    shown_.page().Choose(c.combo, index);
    EXPECT_EQ(shown_.Setting(c.property), c.stored);
  }
  // A stored name in another case is found again.
  ASSERT_EQ(shown_.Put({{u"DisplayOption", u"table ONLY"}, {u"LayoutStyle", u"single document"}}), com::S_OK);
  EXPECT_EQ(shown_.Shown(kInclude), u"仅限于表");
  EXPECT_EQ(shown_.Shown(kLayout), u"单个文档");
}

// The blank entries at positions 2 to 4 are custom styles told apart only by index: index 3 stores
// Custom2, and custom3 in any case selects index 4.
TEST_F(WebwrightPageTest, PresentationStylesAreToldApartByPositionNotByTheirBlankCaptions) {
  EXPECT_EQ(shown_.Control(kPresentation).items,
            (std::vector<std::u16string>{u"默认", u"黑白", u" ", u" ", u" "}));
  EXPECT_EQ(shown_.Shown(kPresentation), u"默认");
  shown_.page().Choose(kPresentation, 3);
  EXPECT_EQ(shown_.Setting(u"PresentationStyle"), u"Custom2");
  ASSERT_EQ(shown_.Put({{u"PresentationStyle", u"custom3"}}), com::S_OK);
  EXPECT_EQ(shown_.Control(kPresentation).selected, 4);
}

// Files in CssLocation with a .css extension in any case are appended after the five built-in
// styles, named without the extension; notes.txt is left out.
TEST_F(WebwrightPageTest, TheSheetsOfCssLocationAreOfferedAndAChosenSheetKeepsTheStyle) {
  WriteTextFile(dir_.File("Corporate.css"), "BODY {}");
  WriteTextFile(dir_.File("plain.CSS"), "BODY {}");
  WriteTextFile(dir_.File("notes.txt"), "not a sheet");
  ASSERT_EQ(shown_.Put({{u"CssLocation", dir_.wpath()}, {u"PresentationStyle", u"Black and White"}}),
            com::S_OK);
  EXPECT_EQ(shown_.Control(kPresentation).items,
            (std::vector<std::u16string>{u"默认", u"黑白", u" ", u" ", u" ", u"Corporate", u"plain"}));
  EXPECT_EQ(shown_.Shown(kPresentation), u"黑白");

  // Index 6 is the second sheet. Choosing it stores the file name as it is on disk and keeps the
  // built-in style; a Put in another case finds the sheet again.
  shown_.page().Choose(kPresentation, 6);
  EXPECT_EQ(shown_.Setting(u"CustomCss"), u"plain.CSS");  // the file as it is named
  EXPECT_EQ(shown_.Setting(u"PresentationStyle"), u"Black and White");
  ASSERT_EQ(shown_.Put({{u"CustomCss", u"corporate.css"}}), com::S_OK);
  EXPECT_EQ(shown_.Shown(kPresentation), u"Corporate");

  // A built-in style again empties the custom sheet.
  shown_.page().Choose(kPresentation, 0);
  EXPECT_EQ(shown_.Setting(u"CustomCss"), u"");
  EXPECT_EQ(shown_.Setting(u"PresentationStyle"), u"Default");
}

// A chart type with no list entry shows nothing selected, yet applying the page keeps the stored
// value.
TEST_F(WebwrightPageTest, AChartTypeOutsideTheListIsKeptWhenThePageIsApplied) {
  ASSERT_EQ(shown_.Put({{u"ChartType", u"Variable Preview"}}), com::S_OK);
  EXPECT_EQ(shown_.Shown(kChartType), u"");
  EXPECT_EQ(shown_.Setting(u"ChartType"), u"Variable Preview");
}

}  // namespace
}  // namespace tabulyx::testing
