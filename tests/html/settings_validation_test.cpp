// Refusal and reset of invalid HTML settings after a put of the settings.
#include "html/settings_validation.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/html/html_store_fixture.h"

namespace tabulyx::html {
namespace {

// Reads a string setting back from the store. A failed read is recorded as a test failure, and the
// value is returned as GetString left it.
std::u16string Read(framework::CExportProperties& store, const char16_t* name) {
  std::u16string value;
  EXPECT_EQ(store.GetString(name, &value), com::S_OK);
  return value;
}

// One refused setting: the property, the value put into it, the message expected in the box, and
// the value the property must hold after the reset.
struct RefusedCase {
  const char16_t* property;
  const char16_t* value;
  std::uint32_t box_message_id;
  const char16_t* default_value;
};

// Prints each parameterized case as its property and quoted value, for example
// PresentationStyle="Custom4", so a failing case is easy to identify.
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << com::Narrow(c.property) << "=\"" << com::Narrow(c.value) << "\"";
}

class RefusedSetting : public ::testing::TestWithParam<RefusedCase> {};

// The box gets only the refused value as its insert, while the logged error gets the value and
// then the property name, in that order. Afterwards the store must hold the property's default
// again.
TEST_P(RefusedSetting, IsResetAndReportedWithValueAndName) {
  const RefusedCase& c = GetParam();
  auto store = testing::MakeHtmlStore();
  ASSERT_EQ(store->SetString(c.property, c.value), com::S_OK);
  auto failure = ValidateHtmlSettings(*store);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->box_message_id, c.box_message_id);
  EXPECT_EQ(failure->box_inserts, framework::Inserts{c.value});
  EXPECT_EQ(failure->error.hr, com::E_FAIL);
  EXPECT_EQ(failure->error.message_id, kMsgInvalidSetting);
  EXPECT_EQ(failure->error.inserts, (framework::Inserts{c.value, c.property}));
  EXPECT_EQ(Read(*store, c.property), c.default_value);
}

// The empty DisplayOption value shows that an empty string is refused like any other unknown name.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSetting,
                         ::testing::Values(RefusedCase{u"PresentationStyle", u"Custom4", 1005, u"Default"},
                                           RefusedCase{u"LayoutStyle", u"Two Columns", 1004, u"Single Document"},
                                           RefusedCase{u"DisplayOption", u"", 1003, u"Table and Chart"}));

// Values that differ from known names only in letter case are accepted and kept exactly as
// written, not rewritten to a canonical spelling.
TEST(ValidateHtmlSettings, AcceptsNamesInAnyCase) {
  auto store = testing::MakeHtmlStore();
  ASSERT_EQ(store->SetString(u"PresentationStyle", u"black AND white"), com::S_OK);
  ASSERT_EQ(store->SetString(u"LayoutStyle", u"TABLE OF CONTENTS"), com::S_OK);
  ASSERT_EQ(store->SetString(u"DisplayOption", u"chart only"), com::S_OK);
  ASSERT_EQ(store->SetString(u"ChartType", u"variable PREVIEW"), com::S_OK);
  EXPECT_FALSE(ValidateHtmlSettings(*store).has_value());
  EXPECT_EQ(Read(*store, u"PresentationStyle"), u"black AND white");
  EXPECT_EQ(Read(*store, u"ChartType"), u"variable PREVIEW");
}

// Only one failure is reported per validation, and PresentationStyle is checked first. The invalid
// DisplayOption is neither reported nor reset in this pass.
TEST(ValidateHtmlSettings, ReportsPresentationStyleBeforeDisplayOption) {
  auto store = testing::MakeHtmlStore();
  ASSERT_EQ(store->SetString(u"PresentationStyle", u"Loud"), com::S_OK);
  ASSERT_EQ(store->SetString(u"DisplayOption", u"Everything"), com::S_OK);
  auto failure = ValidateHtmlSettings(*store);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->box_message_id, kMsgInvalidPresentationStyle);
  EXPECT_EQ(Read(*store, u"DisplayOption"), u"Everything");  // checked on the next put
}

// An unknown ChartType produces no failure, yet the store ends up holding Clustered Column, so
// this setting is corrected without any report.
TEST(ValidateHtmlSettings, UnknownChartTypeFallsBackSilently) {
  auto store = testing::MakeHtmlStore();
  ASSERT_EQ(store->SetString(u"ChartType", u"Doughnut"), com::S_OK);
  EXPECT_FALSE(ValidateHtmlSettings(*store).has_value());
  EXPECT_EQ(Read(*store, u"ChartType"), u"Clustered Column");
}

}  // namespace
}  // namespace tabulyx::html
