// Component categories of a class: descriptions created only when missing, round trips that leave the registry as
// before.
#include "platform/registrar/categories.h"

#include <gtest/gtest.h>

#include "tests/platform/registrar/registrar_test_support.h"

namespace tabulyx::registrar {
namespace {

using registry::Registry;
using testing::RegistryFrom;
using testing::Snapshot;
using testing::TextAt;

// Both tests register the class for these two categories, in this order.
const ComponentCategory kScripting[] = {kSafeForScripting, kSafeForInitializing};
// The same class id the support header gives as text, parsed into a Guid.
const com::Guid kClass = *com::ParseGuid(testing::kClsid);

// Paths read through HKEY_CLASSES_ROOT, while kMachine stores keys under
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes; the tests expect lookups through the classes root to reach
// those keys.
constexpr std::u16string_view kCategoriesKey = u"HKEY_CLASSES_ROOT\\Component Categories\\";
constexpr std::u16string_view kImplementedKey =
    u"HKEY_CLASSES_ROOT\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}\\Implemented Categories";

// A machine where the categories are known, and the class is registered.
constexpr std::u16string_view kMachine =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}]\r\n"
    u"@=\"Drosk Tabulyx Text Export Class\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}]\r\n"
    u"\"409\"=\"Controls safely scriptable!\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}]\r\n"
    u"\"409\"=\"Controls safely initializable from persistent data!\"\r\n\r\n";

// Pins the catid of each category to its exact text form.
TEST(Categories, TheScriptingCategories) {
  EXPECT_EQ(com::ToString(kSafeForScripting.catid), u"{7DD95801-9882-11CF-9FA9-00AA006C42C4}");
  EXPECT_EQ(com::ToString(kSafeForInitializing.catid), u"{7DD95802-9882-11CF-9FA9-00AA006C42C4}");
}

// Each case registers, checks the implemented-category keys, unregisters and compares with the
// first snapshot; because kMachine already describes both categories, registration may add no
// descriptions for the comparison to hold.
TEST(Categories, RoundTripLeavesTheRegistryAsBefore) {
  struct Case {
    const char* what;
    // In the second case this is a foreign implemented category, so unregistration must remove
    // only this class's category subkeys and keep the Implemented Categories key itself.
    std::u16string_view extra;  // more of the machine, which must survive
  };
  const Case cases[] = {
      {"nothing else", u""},
      {"another implemented category",
       u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}\\Implemented Categories"
       u"\\{40FC6ED4-2438-11CF-A3DB-080036F12502}]\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // kMachine and extra are plain .reg bodies, so concatenating them adds sections.
    Registry tree = RegistryFrom(std::u16string(kMachine) + std::u16string(c.extra));
    const std::string before = Snapshot(tree);
    std::string why;
    ASSERT_EQ(RegisterClassCategories(tree, kClass, kScripting, &why), com::S_OK) << why;
    for (const ComponentCategory& category : kScripting)
      EXPECT_EQ(TextAt(tree, std::u16string(kImplementedKey) + u"\\" + com::ToString(category.catid)), "<no value>");
    ASSERT_EQ(UnregisterClassCategories(tree, kClass, kScripting, &why), com::S_OK) << why;
    EXPECT_EQ(Snapshot(tree), before);
  }
}

// Only the scripting category is described, with someone else's text; registration must keep that
// text and add the missing initializing description.
TEST(Categories, DescribesMissingCategoriesAndKeepsThemAfterUnregistration) {
  Registry tree = RegistryFrom(
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}]\r\n"
      u"\"409\"=\"Scriptable, as described by someone else\"\r\n\r\n");
  ASSERT_EQ(RegisterClassCategories(tree, kClass, kScripting), com::S_OK);
  const std::u16string scripting = std::u16string(kCategoriesKey) + com::ToString(kSafeForScripting.catid);
  const std::u16string initializing = std::u16string(kCategoriesKey) + com::ToString(kSafeForInitializing.catid);
  // The existing description is kept as is, not overwritten with the standard text.
  EXPECT_EQ(TextAt(tree, scripting, u"409"), "Scriptable, as described by someone else");
  EXPECT_EQ(TextAt(tree, initializing, u"409"), "Controls safely initializable from persistent data!");

  // Unregistration leaves both category descriptions, including the one registration created.
  ASSERT_EQ(UnregisterClassCategories(tree, kClass, kScripting), com::S_OK);
  EXPECT_EQ(TextAt(tree, initializing, u"409"), "Controls safely initializable from persistent data!");
  // "<no key>" means the whole Implemented Categories key went, since nothing but this class's
  // categories was in it.
  EXPECT_EQ(TextAt(tree, kImplementedKey), "<no key>");
}

}  // namespace
}  // namespace tabulyx::registrar
