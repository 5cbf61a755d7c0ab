// Registering and unregistering scripts: the Export class round trip, ForceRemove, Delete, NoRemove, refusals,
// failures.
#include "platform/registrar/registrar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/registrar/registrar_test_support.h"

namespace tabulyx::registrar {
namespace {

using registry::Registry;
using testing::ExportReplacements;
using testing::kExportScript;
using testing::RegistryFrom;
using testing::Snapshot;
using testing::TextAt;

// Another exporter already installed, and the product's other settings.
constexpr std::u16string_view kInstalled =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{0A0B0C0D-0000-4000-8000-000000000001}]\r\n"
    u"@=\"Drosk Tabulyx HTML Export Class\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Webwright.Export]\r\n"
    u"@=\"Drosk Tabulyx HTML Export Class\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Common\\Qv Messages]\r\n"
    u"\"Folder\"=\"/usr/share/quelvane/messages\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports\\qvHtmlExport]\r\n"
    u"@=\"HTML\"\r\n"
    u"\"ClassId\"=\"{0A0B0C0D-0000-4000-8000-000000000001}\"\r\n\r\n";

// The class key as read back through the classes root.
constexpr std::u16string_view kClassKey = u"HKEY_CLASSES_ROOT\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}";

TEST(Registrar, RegistersTheExportClass) {
  Registry tree;
  // Preset so the test can see a successful call clear the reason.
  std::string why = "stale";
  ASSERT_EQ(Register(kExportScript, ExportReplacements(), tree, &why), com::S_OK) << why;
  EXPECT_EQ(why, "");

  const std::u16string cls(kClassKey);
  // The class id as UTF-8, the text every CLSID and ClassId value must hold.
  const std::string clsid = com::Narrow(testing::kClsid);
  struct Expected {
    std::u16string key;
    std::u16string_view name;
    std::string text;
  };
  // One row per value the script writes; an empty name reads the default value, and "<no value>"
  // marks keys created bare (Programmable, Control); ToolboxBitmap32 shows %MODULE% replaced
  // inside longer text, with the path's quote and blanks kept literally.
  const Expected expected[] = {
      {u"HKEY_CLASSES_ROOT\\Flatwright.Export.1", u"", "Drosk Tabulyx Text Export Class"},
      {u"HKEY_CLASSES_ROOT\\Flatwright.Export.1\\CLSID", u"", clsid},
      {u"HKEY_CLASSES_ROOT\\Flatwright.Export", u"", "Drosk Tabulyx Text Export Class"},
      {u"HKEY_CLASSES_ROOT\\Flatwright.Export\\CLSID", u"", clsid},
      {u"HKEY_CLASSES_ROOT\\Flatwright.Export\\CurVer", u"", "Flatwright.Export.1"},
      {cls, u"", "Drosk Tabulyx Text Export Class"},
      {cls + u"\\ProgID", u"", "Flatwright.Export.1"},
      {cls + u"\\VersionIndependentProgID", u"", "Flatwright.Export"},
      {cls + u"\\Programmable", u"", "<no value>"},
      {cls + u"\\InprocServer32", u"", "/opt/o'neil tools/libflatwright.so"},
      {cls + u"\\InprocServer32", u"ThreadingModel", "Apartment"},
      {cls + u"\\Control", u"", "<no value>"},
      {cls + u"\\ToolboxBitmap32", u"", "/opt/o'neil tools/libflatwright.so, 102"},
      {cls + u"\\MiscStatus", u"", "0"},
      {cls + u"\\MiscStatus\\1", u"", "131473"},
      {cls + u"\\TypeLib", u"", com::Narrow(testing::kLibid)},
      {cls + u"\\Version", u"", "1.0"},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport", u"", "Text"},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport", u"ClassId", clsid},
  };
  // Key and value name go into the failure message so a wrong row can be told apart.
  for (const Expected& e : expected)
    EXPECT_EQ(TextAt(tree, e.key, e.name), e.text) << com::Narrow(e.key) << " " << com::Narrow(e.name);
}

// kInstalled holds another exporter's class, its ProgID and the shared Qv Table Exports list, all
// of which the NoRemove keys of the script must leave in place.
TEST(Registrar, UnregisteringRestoresTheRegistryExactly) {
  Registry tree = RegistryFrom(kInstalled);
  const std::string before = Snapshot(tree);
  ASSERT_EQ(Register(kExportScript, ExportReplacements(), tree), com::S_OK);
  // Without this, the equality after unregistration would prove nothing.
  ASSERT_NE(Snapshot(tree), before);

  std::string why = "stale";
  ASSERT_EQ(Unregister(kExportScript, ExportReplacements(), tree, &why), com::S_OK) << why;
  EXPECT_EQ(why, "");
  // Unregistration must remove exactly what registration added, down to empty parent keys.
  EXPECT_EQ(Snapshot(tree), before);

  // Once more with nothing left to remove.
  ASSERT_EQ(Unregister(kExportScript, ExportReplacements(), tree), com::S_OK);
  // A second Unregister with nothing left must still return S_OK and change nothing.
  EXPECT_EQ(Snapshot(tree), before);
}

// stale adds an old InprocServer32 path, an extra value, an Insertable subkey and a Leftover under
// qvTextExport; registering over it must give the same registry as registering over a clean
// install.
TEST(Registrar, ForceRemoveReplacesAStaleRegistration) {
  Registry fresh = RegistryFrom(kInstalled);
  ASSERT_EQ(Register(kExportScript, ExportReplacements(), fresh), com::S_OK);

  Registry stale = RegistryFrom(
      std::u16string(kInstalled) +
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}\\InprocServer32]\r\n"
      u"@=\"/old/libflatwright.so\"\r\n\"Obsolete\"=\"1\"\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}\\Insertable]\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport\\Leftover]\r\n\r\n");
  ASSERT_EQ(Register(kExportScript, ExportReplacements(), stale), com::S_OK);
  // Insertable, Obsolete and Leftover vanish only because their ancestors are ForceRemove keys,
  // which are deleted whole before being rewritten.
  EXPECT_EQ(Snapshot(stale), Snapshot(fresh));
}

// Small scripts against a small registry: what each mode leaves.
TEST(Registrar, KeywordSemantics) {
  // before and after are .reg bodies; registering picks Register or Unregister for the script.
  struct Case {
    const char* what;
    bool registering;
    std::u16string_view before;
    std::u16string_view script;
    std::u16string_view after;
  };
  // In the NoRemove case A and C stay as NoRemove, plain B goes together with its foreign X, D
  // goes, and E stays because the script never names it.
  const Case cases[] = {
      {"a plain key merges into an existing one", true, u"[HKEY_CURRENT_USER\\A\\Old]\r\n\r\n",
       u"HKCU { A = s 'x' { B } }",
       u"[HKEY_CURRENT_USER\\A]\r\n@=\"x\"\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n\r\n[HKEY_CURRENT_USER\\A\\Old]"
       u"\r\n\r\n"},
      {"Delete removes a tree on registration", true,
       u"[HKEY_CURRENT_USER\\A\\B]\r\n\r\n[HKEY_CURRENT_USER\\C]\r\n\r\n", u"HKCU { Delete A Delete Absent }",
       u"[HKEY_CURRENT_USER\\C]\r\n\r\n"},
      {"val sets a value on the root block's key", true, u"", u"HKCU { val Name = d '5' }",
       u"[HKEY_CURRENT_USER]\r\n\"Name\"=dword:00000005\r\n\r\n"},
      {"a plain key goes with foreign subkeys", false, u"[HKEY_CURRENT_USER\\A\\B\\Foreign]\r\n\r\n",
       u"HKCU { A { B } }", u""},
      {"NoRemove keys stay, plain keys in them go", false,
       u"[HKEY_CURRENT_USER\\A\\B\\X]\r\n\r\n[HKEY_CURRENT_USER\\A\\C\\D]\r\n\r\n[HKEY_CURRENT_USER\\A\\C\\E]\r\n\r\n",
       u"HKCU { NoRemove A { B NoRemove C { D } } }", u"[HKEY_CURRENT_USER\\A\\C\\E]\r\n\r\n"},
      {"values go only with their key", false, u"[HKEY_CURRENT_USER\\A]\r\n\"V\"=\"x\"\r\n\r\n",
       u"HKCU { NoRemove A { val V = s 'x' } }", u"[HKEY_CURRENT_USER\\A]\r\n\"V\"=\"x\"\r\n\r\n"},
      {"Delete and absent keys are skipped", false, u"[HKEY_CURRENT_USER\\A]\r\n\r\n",
       u"HKCU { Delete A Absent { B } NoRemove Gone { C } ForceRemove Missing }", u"[HKEY_CURRENT_USER\\A]\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Registry tree = RegistryFrom(c.before);
    std::string why;
    // {} passes no replacements; none of these scripts uses one.
    ASSERT_EQ(c.registering ? Register(c.script, {}, tree, &why) : Unregister(c.script, {}, tree, &why), com::S_OK)
        << why;
    // Both sides go through RegistryFrom and Snapshot, so the expected .reg text only has to match
    // in content.
    EXPECT_EQ(Snapshot(tree), Snapshot(RegistryFrom(c.after)));
  }
}

// The bad replacement sits in an HKCU block appended after the whole Export script, so the call
// must fail before writing any part of the first blocks.
TEST(Registrar, RefusedScriptsWriteNothing) {
  // The mistake sits in the last block: nothing of the first may be written.
  const std::u16string script =
      std::u16string(kExportScript) + u"HKCU\n{\n\tNoRemove Software\n\t{\n\t\tKey = s '%NOPE%'\n\t}\n}\n";
  for (bool registering : {true, false}) {
    Registry tree = RegistryFrom(kInstalled);
    if (!registering) {
      // When unregistering, the class is registered first so there is something an early removal
      // could take away.
      ASSERT_EQ(Register(kExportScript, ExportReplacements(), tree), com::S_OK);
    }
    const std::string before = Snapshot(tree);
    std::string why;
    EXPECT_EQ(registering ? Register(script, ExportReplacements(), tree, &why)
                          : Unregister(script, ExportReplacements(), tree, &why),
              com::DISP_E_EXCEPTION);
    // kExportScript ends with a newline, so its newline count is its last line; the appended block
    // puts HKCU, '{', NoRemove Software and '{' on the next four lines and Key on the fifth.
    const size_t key_line = std::count(kExportScript.begin(), kExportScript.end(), u'\n') + 5;
    EXPECT_EQ(why, "line " + std::to_string(key_line) + ": there is no value for the replacement %NOPE%");
    EXPECT_EQ(Snapshot(tree), before);
  }
}

// RefusingRegistry denies work on keys whose last part is B; both calls must stop at B, keep what
// A already got and never reach C.
TEST(Registrar, FirstRegistryFailureStopsAndKeepsEarlierSteps) {
  Registry tree = RegistryFrom(u"[HKEY_CURRENT_USER\\B]\r\n\r\n[HKEY_CURRENT_USER\\C]\r\n\r\n");
  testing::RefusingRegistry refusing(tree, u"B");
  std::string why;
  // The HRESULT built from the Win32 access-denied code, which why reports as system error 5.
  const com::HRESULT denied = com::HresultFromWin32(testing::RefusingRegistry::kDenied);

  EXPECT_EQ(Register(u"HKCU { A B C = s 'x' }", {}, refusing, &why), denied);
  EXPECT_EQ(why, "creating HKEY_CURRENT_USER\\B failed with system error 5");
  // "<no value>" shows A was created before the failure.
  EXPECT_EQ(TextAt(tree, u"HKEY_CURRENT_USER\\A"), "<no value>");
  // C existed from the start with no value, so "<no value>" shows 'x' was never written.
  EXPECT_EQ(TextAt(tree, u"HKEY_CURRENT_USER\\C"), "<no value>");

  EXPECT_EQ(Unregister(u"HKCU { A B C }", {}, refusing, &why), denied);
  EXPECT_EQ(why, "removing HKEY_CURRENT_USER\\B failed with system error 5");
  // A was removed before the failure at B.
  EXPECT_EQ(TextAt(tree, u"HKEY_CURRENT_USER\\A"), "<no key>");
  // C survives because the run stopped at B.
  EXPECT_EQ(TextAt(tree, u"HKEY_CURRENT_USER\\C"), "<no value>");
}

}  // namespace
}  // namespace tabulyx::registrar
