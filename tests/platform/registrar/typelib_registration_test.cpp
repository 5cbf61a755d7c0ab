// Type library registration: the TypeLib and Interface entries, round trips, other versions and owners left alone.
#include "platform/registrar/typelib_registration.h"

#include <gtest/gtest.h>

#include "tests/platform/registrar/registrar_test_support.h"

namespace tabulyx::registrar {
namespace {

using registry::Registry;
using testing::RegistryFrom;
using testing::Snapshot;
using testing::TextAt;

// Absolute module path, so registration is expected to accept it; the test expects HELPDIR to be
// its folder, "/usr/lib/tabulyx".
constexpr std::u16string_view kModule = u"/usr/lib/tabulyx/libflatwright.so";
// Version key the default Library() is expected to produce: the libid in testing::kLibid followed
// by major.minor "1.0".
constexpr std::u16string_view kVersionKey = u"HKEY_CLASSES_ROOT\\TypeLib\\{1A2B3C4D-6E7F-4A8B-9C0D-1E2F3A4B5C6D}\\1.0";
constexpr std::u16string_view kExportInterface = u"{5C6D7E8F-1111-4222-8333-444455556666}";
constexpr std::u16string_view kEventsInterface = u"{5C6D7E8F-1111-4222-8333-444455557777}";

// Builds a fresh library value on each call, so a test can change major, minor or lcid on its copy
// without affecting the others.
com::TypeLibrary Library() {
  com::TypeLibrary library;
  library.libid = *com::ParseGuid(testing::kLibid);
  library.name = u"FlatwrightLib";
  library.help = u"Drosk Tabulyx Text Export 1.0 Type Library";
  library.interfaces.push_back({*com::ParseGuid(kExportInterface), u"IExport", u"IExport Interface", {}});
  // The events interface gets an empty help text; the test still expects the interface's default
  // value to be its name.
  library.interfaces.push_back({*com::ParseGuid(kEventsInterface), u"_IExportEvents", u"", {}});
  return library;
}

// Other libraries and interfaces a machine already has.
constexpr std::u16string_view kMachine =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Interface\\{00020400-0000-0000-C000-000000000046}]\r\n"
    u"@=\"IDispatch\"\r\n\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0]\r\n"
    u"@=\"OLE Automation\"\r\n\r\n";

TEST(TypeLibRegistration, WritesTheLibraryAndItsInterfaces) {
  Registry tree;
  // Seeded with a non-empty text so the check below proves that a successful registration clears
  // the reason rather than leaving it alone.
  std::string why = "stale";
  // ASSERT stops the test here on failure, so the expectations below never run against a
  // half-written tree; the reason is streamed for the failure message.
  ASSERT_EQ(RegisterTypeLibrary(tree, Library(), kModule, &why), com::S_OK) << why;
  EXPECT_EQ(why, "");

  const std::u16string version(kVersionKey);
  const std::u16string iexport = u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kExportInterface);
  const std::u16string events = u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kEventsInterface);
  // Both ProxyStubClsid and ProxyStubClsid32 of IExport are expected to hold this same class id.
  const std::string marshaller = "{00020420-0000-0000-C000-000000000046}";
  const std::string libid = com::Narrow(testing::kLibid);
  struct Expected {
    std::u16string key;
    std::u16string_view name;
    std::string text;
  };
  // Each row is a key, a value name (empty means the default value) and the text TextAt must
  // return; the list shows the layout one interface at a time.
  const Expected expected[] = {
      {version, u"", "Drosk Tabulyx Text Export 1.0 Type Library"},
      {version + u"\\0\\linux64", u"", com::Narrow(kModule)},
      {version + u"\\FLAGS", u"", "0"},
      {version + u"\\HELPDIR", u"", "/usr/lib/tabulyx"},
      {iexport, u"", "IExport"},
      {iexport + u"\\ProxyStubClsid", u"", marshaller},
      {iexport + u"\\ProxyStubClsid32", u"", marshaller},
      {iexport + u"\\TypeLib", u"", libid},
      {iexport + u"\\TypeLib", u"Version", "1.0"},
      {events, u"", "_IExportEvents"},
      {events + u"\\TypeLib", u"", libid},
  };
  // The message names the key and the value, so a failing row can be identified among the eleven.
  for (const Expected& e : expected)
    EXPECT_EQ(TextAt(tree, e.key, e.name), e.text) << com::Narrow(e.key) << " " << com::Narrow(e.name);
}

// Version and locale parts of key names are hexadecimal: minor 10 becomes "a", giving "2.a", and
// lcid 1033 (0x409) becomes the "409" subkey instead of the "0" used by default.
TEST(TypeLibRegistration, VersionAndLocaleKeysAreHexadecimal) {
  com::TypeLibrary library = Library();
  library.major = 2;
  library.minor = 10;
  library.lcid = 1033;
  Registry tree;
  ASSERT_EQ(RegisterTypeLibrary(tree, library, u"/lib.so"), com::S_OK);
  const std::u16string version = u"HKEY_CLASSES_ROOT\\TypeLib\\" + std::u16string(testing::kLibid) + u"\\2.a";
  EXPECT_EQ(TextAt(tree, version + u"\\409\\linux64"), "/lib.so");
  // HELPDIR holds the folder of the module: for "/lib.so" that is the root, "/".
  EXPECT_EQ(TextAt(tree, version + u"\\HELPDIR"), "/");
  EXPECT_EQ(
      TextAt(tree, u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kExportInterface) + u"\\TypeLib", u"Version"),
      "2.a");
}

// Registering and then unregistering must restore the exact snapshot, even when the tree already
// holds other libraries or another version (2.0) of the same libid.
TEST(TypeLibRegistration, RoundTripLeavesTheRegistryAsBefore) {
  struct Case {
    const char* what;
    std::u16string_view extra;
  };
  const Case cases[] = {
      {"no other version", u""},
      {"another version of the library stays",
       u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\{1A2B3C4D-6E7F-4A8B-9C0D-1E2F3A4B5C6D}\\2.0]\r\n"
       u"@=\"Drosk Tabulyx Text Export 2.0 Type Library\"\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Registry tree = RegistryFrom(std::u16string(kMachine) + std::u16string(c.extra));
    const std::string before = Snapshot(tree);
    std::string why;
    ASSERT_EQ(RegisterTypeLibrary(tree, Library(), kModule, &why), com::S_OK) << why;
    ASSERT_EQ(UnregisterTypeLibrary(tree, Library(), &why), com::S_OK) << why;
    EXPECT_EQ(Snapshot(tree), before);
    // A second unregister of a library that is no longer there must still return S_OK and change
    // nothing.
    ASSERT_EQ(UnregisterTypeLibrary(tree, Library(), &why), com::S_OK) << why;
    EXPECT_EQ(Snapshot(tree), before);
  }
}

// When IExport's TypeLib default has been repointed to another libid, unregister must keep that
// interface key but still remove its own events interface and version key.
TEST(TypeLibRegistration, KeepsAnInterfaceAnotherLibraryTookOver) {
  Registry tree;
  ASSERT_EQ(RegisterTypeLibrary(tree, Library(), kModule), com::S_OK);
  const std::u16string iexport = u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kExportInterface);
  registry::KeyPath owner;
  ASSERT_TRUE(registry::ParseKeyPath(iexport + u"\\TypeLib", owner));
  // A status of 0 means the write succeeded, the same convention the registry calls use everywhere
  // else in these tests.
  ASSERT_EQ(tree.SetValueAt(owner, u"", registry::StringValue(u"{00020430-0000-0000-C000-000000000046}")), 0u);

  ASSERT_EQ(UnregisterTypeLibrary(tree, Library()), com::S_OK);
  EXPECT_EQ(TextAt(tree, iexport), "IExport");
  EXPECT_EQ(TextAt(tree, u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kEventsInterface)), "<no key>");
  EXPECT_EQ(TextAt(tree, kVersionKey), "<no key>");
}

// Each of these paths (empty, bare file name, relative folder) is expected to be refused with
// E_INVALIDARG and a reason, and the tree must be left byte-for-byte as it was.
TEST(TypeLibRegistration, RefusesARelativeModulePath) {
  for (std::u16string_view path : {u"", u"libflatwright.so", u"lib/libflatwright.so"}) {
    Registry tree = RegistryFrom(kMachine);
    const std::string before = Snapshot(tree);
    std::string why;
    EXPECT_EQ(RegisterTypeLibrary(tree, Library(), path, &why), com::E_INVALIDARG);
    EXPECT_NE(why.find("is not absolute"), std::string::npos) << why;
    EXPECT_EQ(Snapshot(tree), before);
  }
}

// A registry write that fails while the HELPDIR part is being written is expected to come back as
// the HRESULT of the Win32 denial code, with HELPDIR named in the reason.
TEST(TypeLibRegistration, RegistryFailureIsReturned) {
  Registry tree;
  testing::RefusingRegistry refusing(tree, u"HELPDIR");
  std::string why;
  EXPECT_EQ(RegisterTypeLibrary(refusing, Library(), kModule, &why),
            com::HresultFromWin32(testing::RefusingRegistry::kDenied));
  EXPECT_NE(why.find("HELPDIR"), std::string::npos) << why;
  // The export interface key must be absent from the underlying tree after the failed
  // registration.
  EXPECT_EQ(TextAt(tree, u"HKEY_CLASSES_ROOT\\Interface\\" + std::u16string(kExportInterface)), "<no key>");
}

}  // namespace
}  // namespace tabulyx::registrar
