// Loading the renderer's settings from a properties store.
#include "html/render_settings.h"

#include <gtest/gtest.h>

#include "platform/com/error_info.h"
#include "platform/com/bstr.h"
#include "tests/html/html_store_fixture.h"

namespace tabulyx::html {
namespace {

// One mapping case: the property to set, the text stored in it, a pointer to the int32 field of
// RenderSettings it loads into, and the value that field must end with.
struct MappedCase {
  const char16_t* property;
  const char16_t* stored;
  std::int32_t RenderSettings::*field;
  std::int32_t expected;
};

// Lets googletest print a parameter as property="text" when a case fails.
void PrintTo(const MappedCase& c, std::ostream* os) {
  *os << com::Narrow(c.property) << "=\"" << com::Narrow(c.stored) << "\"";
}

class LoadSettingsMapping : public ::testing::TestWithParam<MappedCase> {};

TEST_P(LoadSettingsMapping, MapsStoredTextToNumber) {
  const MappedCase& c = GetParam();
  auto store = testing::MakeHtmlStore();
  // The store accepts any text, mappable or not; the mapping is left to LoadSettings.
  ASSERT_EQ(store->SetString(c.property, c.stored), com::S_OK);
  RenderSettings settings;
  // 99 marks the field's old value, so a case expecting 99 shows that LoadSettings kept it.
  settings.*c.field = 99;
  // Every property the fixture holds is loaded too, but only the field under test is checked.
  LoadSettings(*store, settings);
  EXPECT_EQ(settings.*c.field, c.expected);
}

// The text -1 reads as true and gives the structure's fallback (2 for categories, 1 for special
// elements), 0 gives 0, and names match in any case; for cell items, chart types and the three
// enumerations the cases cover named values and unknown ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsMapping,
    ::testing::Values(
        // Chart structures: a boolean first, then the name, unknown names
        // giving each structure's own fallback.
        MappedCase{u"ChartCategoryElements", u"-1", &RenderSettings::category_structure, 2},
        MappedCase{u"ChartCategoryElements", u"0", &RenderSettings::category_structure, 0},
        MappedCase{u"ChartCategoryElements", u"per TABLE", &RenderSettings::category_structure, 3},
        MappedCase{u"ChartCategoryElements", u"No Chart", &RenderSettings::category_structure, 0},
        MappedCase{u"ChartCategoryElements", u"sideways", &RenderSettings::category_structure, 2},
        MappedCase{u"ChartSpecialElements", u"-1", &RenderSettings::special_structure, 1},
        MappedCase{u"ChartSpecialElements", u"0", &RenderSettings::special_structure, 0},
        MappedCase{u"ChartSpecialElements", u"PER VARIABLE", &RenderSettings::special_structure, 2},
        MappedCase{u"ChartSpecialElements", u"sideways", &RenderSettings::special_structure, 1},
        // Cell items: the chartable ones only, anything else is Count.
        MappedCase{u"ChartCellItem", u"unweightedcounts", &RenderSettings::chart_cell_item, 8},
        MappedCase{u"ChartCellItem", u"VARIANCE", &RenderSettings::chart_cell_item, 17},
        MappedCase{u"ChartCellItem", u"ColBase", &RenderSettings::chart_cell_item, 0},
        MappedCase{u"ChartCellItem", u"", &RenderSettings::chart_cell_item, 0},
        MappedCase{u"ChartType", u"3d separated pie", &RenderSettings::chart_type, 59},
        MappedCase{u"ChartType", u"No Chart", &RenderSettings::chart_type, -1},
        MappedCase{u"ChartType", u"variable preview", &RenderSettings::chart_type, -2},
        MappedCase{u"ChartType", u"Doughnut", &RenderSettings::chart_type, 0},
        // Enumeration names: an unknown name keeps the current value.
        MappedCase{u"DisplayOption", u"chart ONLY", &RenderSettings::display_option, 3},
        MappedCase{u"DisplayOption", u"Tables", &RenderSettings::display_option, 99},
        MappedCase{u"LayoutStyle", u"frame table of contents", &RenderSettings::layout_style, 2},
        MappedCase{u"LayoutStyle", u"", &RenderSettings::layout_style, 99},
        MappedCase{u"PresentationStyle", u"black and white", &RenderSettings::presentation_style, 1},
        MappedCase{u"PresentationStyle", u"Custom9", &RenderSettings::presentation_style, 99}));

// CssLocation and EmbedCss come from the store; display_logo has no property in the store and
// use_styles has stored text that is no boolean, so both keep the values set here.
TEST(LoadSettings, ReadsTextsAndFlagsAndKeepsWhatTheStoreCannotGive) {
  auto store = testing::MakeHtmlStore();
  ASSERT_EQ(store->SetString(u"CssLocation", u"/sheets/mine.css"), com::S_OK);
  ASSERT_EQ(store->SetBool(u"EmbedCss", false), com::S_OK);
  RenderSettings settings;
  settings.display_logo = false;  // not in the store
  settings.use_styles = false;    // stored value is no boolean
  LoadSettings(*store, settings);
  EXPECT_EQ(settings.css_location, u"/sheets/mine.css");
  EXPECT_FALSE(settings.embed_css);
  EXPECT_FALSE(settings.display_logo);
  EXPECT_FALSE(settings.use_styles);
  // The failed reads of missing or boolean-first values are not errors.
  EXPECT_EQ(com::PeekErrorInfo(), nullptr);
}

}  // namespace
}  // namespace tabulyx::html
