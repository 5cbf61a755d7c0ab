// Tests of the compiled-in resource table: lookup by module, type and id,
// text resources, and registrations coming and going.
#include "platform/resources/resource_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tabulyx::res {
namespace {

// Text resources are sized as sizeof minus one to leave out the terminating null of the string
// literal.
const unsigned char kProperties[] = "<properties/>";
const unsigned char kScript[] = "Sub Export()\nEnd Sub";
const unsigned char kWithBom[] = "\xEF\xBB\xBF\xE8\xA1\xA8 Tables";
const unsigned char kOnlyBom[] = "\xEF\xBB\xBF";
// The byte-order mark here comes after the first character, so it must be kept and read as U+FEFF.
const unsigned char kLateBom[] = "a\xEF\xBB\xBF";
// Binary data has an embedded zero and no terminator, so its full sizeof (6 bytes) is its size.
const unsigned char kBinary[] = {'G', 'I', 'F', 0, 1, 0xFF};

// Each entry lists type, id, data and size. The same id under two types stays two separate
// resources.
const EmbeddedResource kItems[] = {
    {"PROPERTIES", 1, kProperties, sizeof kProperties - 1},
    {"SCRIPT", 1, kScript, sizeof kScript - 1},  // same id, another type
    {"STRINGTABLE", 2, kWithBom, sizeof kWithBom - 1},
    {"STRINGTABLE", 3, kOnlyBom, sizeof kOnlyBom - 1},
    {"STRINGTABLE", 4, kLateBom, sizeof kLateBom - 1},
    {"PICTURE", 102, kBinary, sizeof kBinary},
};

// A lookup matches only when module, type and id all agree. An empty module or type name matches
// nothing.
TEST(ResourceTable, FindsByModuleTypeAndId) {
  ModuleRegistration registration("test_module", kItems, std::size(kItems));
  ASSERT_TRUE(HasModule("test_module"));
  EXPECT_EQ(FindResource("test_module", "PROPERTIES", 1), std::optional<std::string_view>("<properties/>"));
  EXPECT_EQ(FindResource("test_module", "SCRIPT", 1), std::optional<std::string_view>("Sub Export()\nEnd Sub"));
  // Building the string_view with an explicit length of 6 keeps the embedded zero in the
  // comparison.
  EXPECT_EQ(FindResource("test_module", "PICTURE", 102),
            std::optional<std::string_view>(std::string_view("GIF\0\x01\xFF", 6)));
  struct Miss {
    const char* module;
    const char* type;
    std::uint32_t id;
  } misses[] = {
      {"test_module", "PROPERTIES", 2},  // unknown id
      {"test_module", "SCRIPTS", 1},     // unknown type
      {"test_module", "", 1},
      {"other_module", "PROPERTIES", 1},  // unknown module
      {"", "PROPERTIES", 1},
  };
  for (const Miss& m : misses) {
    EXPECT_FALSE(FindResource(m.module, m.type, m.id)) << m.module << " " << m.type << " " << m.id;
    // LoadTextResource returns an empty optional for the same misses that FindResource does.
    EXPECT_FALSE(LoadTextResource(m.module, m.type, m.id)) << m.module << " " << m.type << " " << m.id;
  }
  EXPECT_FALSE(HasModule("other_module"));
}

// UTF-8 data is decoded to UTF-16, and a byte-order mark is removed only at the very start. A
// resource holding just the mark becomes an empty string, not a missing one.
TEST(ResourceTable, TextResourcesLoseALeadingByteOrderMarkOnly) {
  ModuleRegistration registration("test_module", kItems, std::size(kItems));
  EXPECT_EQ(LoadTextResource("test_module", "STRINGTABLE", 2), std::optional<std::u16string>(u"\u8868 Tables"));
  EXPECT_EQ(LoadTextResource("test_module", "STRINGTABLE", 3), std::optional<std::u16string>(u""));
  EXPECT_EQ(LoadTextResource("test_module", "STRINGTABLE", 4), std::optional<std::u16string>(u"a\uFEFF"));
  EXPECT_EQ(LoadTextResource("test_module", "SCRIPT", 1), std::optional<std::u16string>(u"Sub Export()\nEnd Sub"));
}

// The registration lasts for the lifetime of its object: destroying it takes the module out of the
// table.
TEST(ResourceTable, RegistrationsComeAndGo) {
  const EmbeddedResource first[] = {{"SCRIPT", 1, kScript, sizeof kScript - 1}};
  const EmbeddedResource second[] = {{"SCRIPT", 1, kProperties, sizeof kProperties - 1}};
  {
    ModuleRegistration registration("coming_and_going", first, 1);
    EXPECT_TRUE(HasModule("coming_and_going"));
  }
  EXPECT_FALSE(HasModule("coming_and_going"));
  EXPECT_FALSE(FindResource("coming_and_going", "SCRIPT", 1));

  // A second registration of a module replaces the first; when the first
  // goes away it must not take the second one with it.
  auto older = std::make_unique<ModuleRegistration>("coming_and_going", first, 1);
  // The newer registration's data is what lookups see from now on. Destroying the older object
  // must leave the newer one in place.
  auto newer = std::make_unique<ModuleRegistration>("coming_and_going", second, 1);
  EXPECT_EQ(FindResource("coming_and_going", "SCRIPT", 1), std::optional<std::string_view>("<properties/>"));
  older.reset();
  EXPECT_EQ(FindResource("coming_and_going", "SCRIPT", 1), std::optional<std::string_view>("<properties/>"));
  newer.reset();
  EXPECT_FALSE(HasModule("coming_and_going"));
}

}  // namespace
}  // namespace tabulyx::res
