// Self-registration of the exporter libraries: what lands in the registry,
// the exporter list, and round trips that leave the registry file as it was.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/thread_locale.h"
#include "tests/plugins/plugin_fixture.h"

namespace tabulyx {
namespace {

using registry::Key;
using registry::Root;

// Each test gets its own scratch registry, starting with no file, so registrations never leak
// between tests.
class RegistrationTest : public ::testing::Test {
 protected:
  // Walks the five libraries in the product's order, with one flag choosing register or unregister
  // for all. The failing library is named in the message. ASSERT only leaves this helper, so the
  // test goes on after a failure.
  void RegisterAll(bool unregister = false) {
    for (const char* library : testing::kExporterLibraries) {
      const auto& module = testing::LoadLibrary(library);
      ASSERT_EQ(unregister ? module.unregister_server() : module.register_server(), com::S_OK) << library;
    }
  }
  // A value of a key below a root; "<absent>" when the key or value is not there.
  std::string Value(Root root, const std::u16string& key, const std::u16string& name = u"") {
    registry::RegistryApi& reg = scratch_.registry();
    Key k;
    std::u16string text;
    // Opening the key and reading the value must both return 0, or the result is "<absent>". An
    // empty name reads the key's default value.
    if (reg.OpenKey(registry::RootKey(root), key, registry::KEY_READ, k) != 0 || reg.QueryString(k, name, text) != 0)
      return "<absent>";
    return com::Narrow(text);
  }
  bool KeyExists(Root root, const std::u16string& key) {
    Key k;
    return scratch_.registry().OpenKey(registry::RootKey(root), key, registry::KEY_READ, k) == 0;
  }

  testing::ScratchMachineRegistry scratch_;
};

// The key under the local machine root where each exporter lists itself.
constexpr char16_t kList[] = u"SOFTWARE\\Quelvane\\Qv Table Exports";

TEST_F(RegistrationTest, EveryExporterIsListedWithItsDisplayName) {
  RegisterAll();
  struct Case {
    const char16_t* key;
    const char* display;
    const char* clsid;
  } cases[] = {
      {u"qvTextExport", "Text", "{5734A4BE-DB08-491E-8D98-E95C55E007DA}"},
      {u"qvHtmlExport", "HTML", "{3DA69D4F-E38B-4047-A010-652BF47B8B5E}"},
      {u"qvWordExport", "Microsoft Word", "{6AABD6EF-C1B5-4F89-8EA5-08A675EDD294}"},
      {u"qvExcelExport", "Microsoft Excel", "{EB828447-39E0-4995-BDC4-7CE3313BA217}"},
      {u"qvPowerPointExport", "Microsoft PowerPoint", "{0AF85CDB-A1CF-45BE-94B6-94B1DD314E11}"},
  };
  // Each exporter's subkey holds its display name as the default value and its braced class id
  // under ClassId.
  for (const auto& c : cases) {
    std::u16string key = std::u16string(kList) + u"\\" + c.key;
    EXPECT_EQ(Value(Root::LocalMachine, key), c.display);
    EXPECT_EQ(Value(Root::LocalMachine, key, u"ClassId"), c.clsid);
  }
}

TEST_F(RegistrationTest, ClassEntriesAreWrittenAsAControlClass) {
  RegisterAll();
  // Flatwright's class entries are checked in full. The server path must equal LibraryPath's
  // result exactly.
  const std::u16string clsid = u"CLSID\\{5734A4BE-DB08-491E-8D98-E95C55E007DA}";
  const std::string path = com::Narrow(testing::LibraryPath("Flatwright.so"));
  EXPECT_EQ(Value(Root::ClassesRoot, clsid), "Drosk Tabulyx Text Export Class");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\ProgID"), "Flatwright.Export.1");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\VersionIndependentProgID"), "Flatwright.Export");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\InprocServer32"), path);
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\InprocServer32", u"ThreadingModel"), "Apartment");
  // The toolbox bitmap entry is the library path, a comma and a resource number.
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\ToolboxBitmap32"), path + ", 102");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\MiscStatus"), "0");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\MiscStatus\\1"), "131473");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\TypeLib"), "{8B053D31-8149-47BA-8DFD-CB3F1A7FB7B8}");
  EXPECT_EQ(Value(Root::ClassesRoot, clsid + u"\\Version"), "1.0");
  EXPECT_TRUE(KeyExists(Root::ClassesRoot, clsid + u"\\Control"));
  EXPECT_TRUE(KeyExists(Root::ClassesRoot, clsid + u"\\Programmable"));
  EXPECT_TRUE(KeyExists(Root::ClassesRoot,
                        clsid + u"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"));
  // The version-independent program id points at the numbered one through CurVer, and the numbered
  // one points back at the class id.
  EXPECT_EQ(Value(Root::ClassesRoot, u"Flatwright.Export\\CurVer"), "Flatwright.Export.1");
  EXPECT_EQ(Value(Root::ClassesRoot, u"Flatwright.Export.1\\CLSID"), "{5734A4BE-DB08-491E-8D98-E95C55E007DA}");
  EXPECT_EQ(Value(Root::ClassesRoot, u"TypeLib\\{8B053D31-8149-47BA-8DFD-CB3F1A7FB7B8}\\1.0"),
            "Drosk Tabulyx Text Export 1.0 Type Library");
  // The renderer class registers without the control markers.
  const std::u16string renderer = u"CLSID\\{A06FE147-A318-4B74-9961-29E80FB0B662}";
  // The renderer class comes from Webwright.so and is registered by RegisterAll along with the
  // exporters. It gets a program id but no Control key.
  EXPECT_EQ(Value(Root::ClassesRoot, renderer + u"\\ProgID"), "Webwright.Renderer.1");
  EXPECT_FALSE(KeyExists(Root::ClassesRoot, renderer + u"\\Control"));
}

TEST_F(RegistrationTest, RoundTripsLeaveTheRegistryFileAsItWas) {
  RegisterAll();
  // Bytes are captured after the first register and the first unregister. The second round must
  // reproduce both byte for byte, so any leftover or reordered entry shows up.
  const std::string registered = scratch_.FileBytes();
  RegisterAll(true);
  const std::string unregistered = scratch_.FileBytes();
  RegisterAll();
  EXPECT_EQ(scratch_.FileBytes(), registered);
  RegisterAll(true);
  EXPECT_EQ(scratch_.FileBytes(), unregistered);
  // After unregistering, the list key itself stays, while the program ids are gone.
  EXPECT_TRUE(KeyExists(Root::LocalMachine, kList));
  EXPECT_FALSE(KeyExists(Root::ClassesRoot, u"Flatwright.Export"));
}

TEST_F(RegistrationTest, UnregisteringOneLeavesTheOthers) {
  RegisterAll();
  // Only Webwright is unregistered. Its list entry and its renderer's program id go, while the
  // other four list entries and Flatwright's class entries stay.
  ASSERT_EQ(testing::LoadLibrary("Webwright.so").unregister_server(), com::S_OK);
  EXPECT_FALSE(KeyExists(Root::LocalMachine, std::u16string(kList) + u"\\qvHtmlExport"));
  EXPECT_FALSE(KeyExists(Root::ClassesRoot, u"Webwright.Renderer"));
  for (const char16_t* other : {u"qvTextExport", u"qvWordExport", u"qvExcelExport", u"qvPowerPointExport"})
    EXPECT_TRUE(KeyExists(Root::LocalMachine, std::u16string(kList) + u"\\" + other)) << com::Narrow(other);
  EXPECT_EQ(Value(Root::ClassesRoot, u"Flatwright.Export\\CLSID"), "{5734A4BE-DB08-491E-8D98-E95C55E007DA}");
}

TEST_F(RegistrationTest, RegistrationKeepsTheCallersThreadLocale) {
  // A fixed locale is set before registering and checked after it. It is reset to the system
  // default at the end so later tests do not inherit it.
  com::SetThreadLocale(1031);
  ASSERT_EQ(testing::LoadLibrary("Flatwright.so").register_server(), com::S_OK);
  EXPECT_EQ(com::GetThreadLocale(), 1031u);
  com::SetThreadLocale(com::LOCALE_SYSTEM_DEFAULT);
}

// Not a fixture test: the registry here is built over a file that already holds bytes the registry
// cannot read.
TEST(RegistrationBrokenFileTest, AnInvalidRegistryFileIsRefusedAndLeftAsItWas) {
  testing::TempDir dir;
  const std::string path = dir.File("registry.reg");
  // The length is given because the bytes contain zeros, where the constructor would otherwise
  // stop.
  const std::string garbage("\xFF\xFEW\0i\0n\0", 8);  // a cut-short export
  testing::WriteTextFile(path, garbage);
  registry::MachineRegistry machine(com::Widen(path));
  registry::ScopedActiveRegistry scope(machine);
  // Registration must fail on the unreadable file and leave error info that names the file.
  EXPECT_TRUE(com::Failed(testing::LoadLibrary("Flatwright.so").register_server()));
  auto info = com::GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_NE(com::Narrow(info->description).find(path), std::string::npos) << com::Narrow(info->description);
  // Comparing the bytes catches any rewrite, even a partial one.
  EXPECT_EQ(testing::ReadBytes(path), garbage);
}

}  // namespace
}  // namespace tabulyx
