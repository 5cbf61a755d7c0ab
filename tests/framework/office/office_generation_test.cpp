// The Office generation probe over the registry's Excel version.
#include "framework/office/office_generation.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"

namespace tabulyx::framework {
namespace {

// Each case gets its own scratch registry with only the CurVer key, optionally with a default
// value, active just for that case. The number after the last dot decides: 12 or more is true and
// "12abc" reads as 12. The long case is 148 characters, 296 bytes, which is over 260 and gives
// false, as do a DWORD and a missing value.
TEST(OfficeGenerationTest, ExcelVersionAfterTheLastDotDecides) {
  struct Case {
    std::optional<registry::Value> cur_ver;
    bool office_2007;
  };
  const Case cases[] = {
      {registry::StringValue(u"Excel.Application.11"), false},
      {registry::StringValue(u"Excel.Application.12"), true},
      {registry::StringValue(u"Excel.Application.14"), true},
      {registry::StringValue(u"Excel.Application.16"), true},
      {registry::StringValue(u"Excel.Application"), false},
      {registry::StringValue(u"Excel.Application.12abc"), true},
      {registry::StringValue(u"Excel.Application." + std::u16string(130, u'9')), false},  // over 260 bytes
      {registry::DwordValue(16), false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    registry::Registry scratch;
    registry::KeyPath key{registry::Root::LocalMachine, {u"SOFTWARE", u"Classes", u"Excel.Application", u"CurVer"}};
    ASSERT_EQ(scratch.CreateKeyAt(key, nullptr), 0u);
    if (c.cur_ver) {
      ASSERT_EQ(scratch.SetValueAt(key, u"", *c.cur_ver), 0u);
    }
    registry::ScopedActiveRegistry scope(scratch);
    EXPECT_EQ(IsOffice2007OrLater(), c.office_2007) << ::testing::PrintToString(c.cur_ver.has_value());
  }
  // With no CurVer key at all the probe also gives false.
  registry::Registry without_excel;
  registry::ScopedActiveRegistry scope(without_excel);
  EXPECT_FALSE(IsOffice2007OrLater());
}

// Outside any scoped registry the probe reads the default registry, which the test expects to
// report Office 2007 or later.
TEST(OfficeGenerationTest, TheBuiltInOfficeIsOffice2007OrLater) {
  EXPECT_TRUE(IsOffice2007OrLater());
}

}  // namespace
}  // namespace tabulyx::framework
