// Trust of the VBA project as the user's AccessVBOM setting says.
#include "platform/office/vba/project_access.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"

namespace tabulyx::office::vba {
namespace {

// Each case starts from a new registry that holds only the Security key for
// OfficeApplication::Excel under version 16.0. CheckProjectAccess succeeds only with a DWORD of 1
// or with no value at all; a string "1" is denied.
TEST(ProjectAccessTest, AccessVbomOfTheApplicationDecides) {
  struct Case {
    const char* name;
    std::optional<registry::Value> excel_setting;
    bool trusted;
  };
  const Case cases[] = {
      {"no value: our default trusts", std::nullopt, true},
      {"1 trusts", registry::DwordValue(1), true},
      {"0 denies", registry::DwordValue(0), false},
      {"another number denies", registry::DwordValue(2), false},
      {"text denies", registry::StringValue(u"1"), false},
  };
  for (const Case& c : cases) {
    registry::Registry scratch;
    registry::KeyPath key{registry::Root::CurrentUser,
                          {u"Software", u"Microsoft", u"Office", u"16.0", u"Excel", u"Security"}};
    ASSERT_EQ(scratch.CreateKeyAt(key, nullptr), 0u);
    if (c.excel_setting) {
      ASSERT_EQ(scratch.SetValueAt(key, u"AccessVBOM", *c.excel_setting), 0u);
    }
    // While scope lives, CheckProjectAccess reads scratch in place of the usual registry, so the
    // case's value is the only one it sees.
    registry::ScopedActiveRegistry scope(scratch);
    Status status = CheckProjectAccess(OfficeApplication::Excel, u"16.0");
    EXPECT_EQ(status.ok(), c.trusted) << c.name;
    if (!c.trusted) {
      EXPECT_EQ(status.code(), kProjectAccessDenied) << c.name;
    }
    // No key exists for Word or for version 15.0, so both stay trusted whatever the case's value
    // is. This shows the lookup depends on both application and version.
    EXPECT_TRUE(CheckProjectAccess(OfficeApplication::Word, u"16.0")) << c.name << ": Word has its own setting";
    EXPECT_TRUE(CheckProjectAccess(OfficeApplication::Excel, u"15.0")) << c.name << ": so has each version";
  }
}

// Both denials are written into one scratch registry. It has no key for OfficeApplication::Excel,
// so that application stays trusted while Word and PowerPoint are refused.
TEST(ProjectAccessTest, WordAndPowerPointReadTheirOwnKeys) {
  registry::Registry scratch;
  for (const char16_t* application : {u"Word", u"PowerPoint"}) {
    registry::KeyPath key{registry::Root::CurrentUser,
                          {u"Software", u"Microsoft", u"Office", u"16.0", application, u"Security"}};
    ASSERT_EQ(scratch.CreateKeyAt(key, nullptr), 0u);
    ASSERT_EQ(scratch.SetValueAt(key, u"AccessVBOM", registry::DwordValue(0)), 0u);
  }
  registry::ScopedActiveRegistry scope(scratch);
  EXPECT_FALSE(CheckProjectAccess(OfficeApplication::Word, u"16.0"));
  EXPECT_FALSE(CheckProjectAccess(OfficeApplication::PowerPoint, u"16.0"));
  EXPECT_TRUE(CheckProjectAccess(OfficeApplication::Excel, u"16.0"));
}

}  // namespace
}  // namespace tabulyx::office::vba
