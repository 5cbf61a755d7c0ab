// The machine registry: file location, load and commit, refusal of a bad file, built-in layer.
#include "platform/registry/machine_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/com/hresult.h"
#include "tests/platform/registry/registry_test_support.h"

namespace tabulyx::registry {
namespace {

using namespace com::win32;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Path for which the built-in layer answers "Excel.Application.16" when the file has no value of
// its own.
const KeyPath kCurVer{Root::LocalMachine, {u"SOFTWARE", u"Classes", u"Excel.Application", u"CurVer"}};
// Parent key of the export entries; it does not exist in a fresh file.
const KeyPath kExports{Root::LocalMachine, {u"SOFTWARE", u"Quelvane", u"Qv Table Exports"}};

std::u16string StringAt(const RegistryApi& registry, const KeyPath& path, std::u16string_view name) {
  Value value;
  std::u16string text;
  if (registry.QueryValueAt(path, name, value) != 0 || !ReadString(value, text)) return u"<none>";
  return text;
}

// Each test gets its own TempFolder; file() and file16() are the same path, narrow for filesystem
// checks and UTF-16 for the registry.
class MachineRegistryTest : public ::testing::Test {
 protected:
  std::string file() const { return folder_.File("registry.reg"); }
  std::u16string file16() const { return folder_.File16("registry.reg"); }

  TempFolder folder_;
};

// A missing file reads as an empty registry and is not created by a read; the first change made
// outside a transaction creates it at once, and a new instance then reads the value back.
TEST_F(MachineRegistryTest, MissingFileIsAnEmptyRegistryAndChangesAreSaved) {
  MachineRegistry registry(file16());
  EXPECT_EQ(registry.KeyExistsAt(kExports), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(file())) << "reading creates nothing";

  Key list;
  // The subkey path has several parts, so the intermediate keys are created along the way.
  ASSERT_EQ(registry.CreateKey(RootKey(Root::LocalMachine), u"SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport",
                               KEY_ALL_ACCESS, list),
            0u);
  ASSERT_EQ(registry.SetValue(list, u"", StringValue(u"Text")), 0u);
  ASSERT_TRUE(std::filesystem::exists(file())) << "a change outside a transaction is saved at once";

  MachineRegistry reader(file16());
  KeyPath text_export;
  ASSERT_TRUE(kExports.Child(u"qvTextExport", text_export));
  EXPECT_EQ(StringAt(reader, text_export, u""), u"Text");
}

// Inside a transaction nothing reaches the file until Commit, and the commit writes once; a
// second, nested transaction shows that only the outermost commit writes and that an outer
// rollback also undoes what an inner commit accepted.
TEST_F(MachineRegistryTest, TransactionWritesOnceAtCommitAndRollbackLeavesTheFile) {
  MachineRegistry registry(file16());
  {
    RegistryTransaction transaction(registry);
    Key key;
    ASSERT_EQ(registry.CreateKey(RootKey(Root::ClassesRoot), u"Flatwright.Export", KEY_ALL_ACCESS, key), 0u);
    ASSERT_EQ(registry.SetValue(key, u"", StringValue(u"Drosk Tabulyx Text Export Class")), 0u);
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing written before the commit";
    ASSERT_EQ(transaction.Commit(), 0u);
  }
  std::string committed = ReadBytes(file());
  // The file is UTF-16, so the search text is converted to bytes first; a key made under
  // ClassesRoot is saved under HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
  ASSERT_NE(committed.find(Utf16ToBytes(u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Flatwright.Export]")),
            std::string::npos);

  {
    RegistryTransaction transaction(registry);
    Key key;
    ASSERT_EQ(registry.CreateKey(RootKey(Root::ClassesRoot), u"Docwright.Export", KEY_ALL_ACCESS, key), 0u);
    {
      RegistryTransaction inner(registry);
      ASSERT_EQ(registry.DeleteTree(RootKey(Root::ClassesRoot), u"Flatwright.Export"), 0u);
      ASSERT_EQ(inner.Commit(), 0u);
    }
    EXPECT_EQ(ReadBytes(file()), committed) << "an inner commit does not write";
  }  // rolled back
  EXPECT_EQ(ReadBytes(file()), committed);
  // Both effects of the rolled-back transaction are gone: the created key is absent and the
  // deleted one exists again.
  EXPECT_EQ(registry.KeyExistsAt(KeyPath{Root::ClassesRoot, {u"Docwright.Export"}}), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry.KeyExistsAt(KeyPath{Root::ClassesRoot, {u"Flatwright.Export"}}), 0u);
  // With every transaction closed, a bare Commit has nothing to finish and is refused.
  EXPECT_EQ(registry.Commit(), ERROR_INVALID_PARAMETER) << "no transaction open";
}

// Once the file fails to parse, every call returns ERROR_BADDB, reads through the built-in layer
// too, and nothing is saved over the broken file; after the file is repaired, Reload makes the
// instance usable again.
TEST_F(MachineRegistryTest, InvalidFileFailsEveryOperationAndIsNeverOverwritten) {
  // The second value line is cut short in the middle of its hex list.
  std::string broken = testing::RegExport(u"[HKEY_CURRENT_USER\\A]\r\n\"a\"=hex:01,02,\\\r\n");
  WriteBytes(file(), broken);
  MachineRegistry registry(file16());
  Key key;
  Value value;
  EXPECT_EQ(registry.OpenKey(RootKey(Root::CurrentUser), u"A", KEY_READ, key), ERROR_BADDB);
  EXPECT_EQ(registry.QueryValueAt(kCurVer, u"", value), ERROR_BADDB) << "the built-in layer is not used either";
  EXPECT_EQ(registry.CreateKey(RootKey(Root::CurrentUser), u"B", KEY_ALL_ACCESS, key), ERROR_BADDB);
  {
    RegistryTransaction transaction(registry);
    EXPECT_EQ(registry.SetValueAt(KeyPath{Root::CurrentUser, {}}, u"v", DwordValue(1)), ERROR_BADDB);
    EXPECT_EQ(transaction.Commit(), ERROR_BADDB);
  }
  EXPECT_NE(registry.LastError().find("line 4"), std::string::npos) << registry.LastError();
  EXPECT_EQ(ReadBytes(file()), broken);

  WriteBytes(file(), testing::RegExport(u"[HKEY_CURRENT_USER\\A]\r\n"));
  EXPECT_EQ(registry.Reload(), 0u) << "a repaired file can be read again";
  EXPECT_EQ(registry.OpenKey(RootKey(Root::CurrentUser), u"A", KEY_READ, key), 0u);
}

// Two instances that both read the file while it was missing each add a different key; the later
// save merges instead of overwriting, so a fresh reader sees both keys.
TEST_F(MachineRegistryTest, ChangesOfAnotherWriterAreKept) {
  MachineRegistry first(file16()), second(file16());
  EXPECT_EQ(first.KeyExistsAt(kExports), ERROR_FILE_NOT_FOUND);  // both have read the (missing) file
  EXPECT_EQ(second.KeyExistsAt(kExports), ERROR_FILE_NOT_FOUND);
  KeyPath text, word;
  ASSERT_TRUE(kExports.Child(u"qvTextExport", text));
  ASSERT_TRUE(kExports.Child(u"qvWordExport", word));
  ASSERT_EQ(first.CreateKeyAt(text, nullptr), 0u);
  ASSERT_EQ(second.CreateKeyAt(word, nullptr), 0u);

  MachineRegistry reader(file16());
  EXPECT_EQ(reader.KeyExistsAt(text), 0u);
  EXPECT_EQ(reader.KeyExistsAt(word), 0u);
  // The second writer also sees the first writer's key afterwards, so its in-memory tree holds the
  // merged result it saved.
  EXPECT_EQ(second.KeyExistsAt(text), 0u) << "the committing writer sees the merged file";
}

// Because "blocker" is a regular file, the file below it cannot be created; the change must fail,
// leave a reason, and not remain in memory.
TEST_F(MachineRegistryTest, FailedSaveIsReportedAndDropsTheChange) {
  WriteBytes(folder_.File("blocker"), "a file where a folder should be");
  MachineRegistry registry(com::Widen(folder_.File("blocker/registry.reg")));
  EXPECT_NE(registry.CreateKeyAt(kExports, nullptr), 0u);
  EXPECT_FALSE(registry.LastError().empty());
  EXPECT_EQ(registry.KeyExistsAt(kExports), ERROR_FILE_NOT_FOUND) << "memory matches the file";
}

// The built-in layer answers only where the file has nothing, matches names without regard to
// case, refuses to be deleted through, and never reaches the saved file.
TEST_F(MachineRegistryTest, BuiltInLayerAnswersAfterTheFileAndIsNeverWritten) {
  MachineRegistry registry(file16());
  EXPECT_EQ(StringAt(registry, kCurVer, u""), u"Excel.Application.16");
  EXPECT_EQ(StringAt(registry, KeyPath{Root::ClassesRoot, {u"excel.application", u"curver"}}, u""),
            u"Excel.Application.16");
  ASSERT_EQ(registry.AddBuiltInValue(u"HKEY_CLASSES_ROOT\\OWC11.ChartSpace\\CLSID", u"", StringValue(u"{0002E55D}")),
            0u);
  // The abbreviated root name "HKLM" is refused, while the full "HKEY_CLASSES_ROOT" name is
  // accepted above.
  EXPECT_EQ(registry.AddBuiltInValue(u"HKLM\\SOFTWARE", u"", DwordValue(1)), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(StringAt(registry, KeyPath{Root::ClassesRoot, {u"OWC11.ChartSpace", u"CLSID"}}, u""), u"{0002E55D}");

  // A file value shadows the built-in one; deleting it shows the built-in again.
  ASSERT_EQ(registry.SetValueAt(kCurVer, u"", StringValue(u"Excel.Application.11")), 0u);
  EXPECT_EQ(StringAt(registry, kCurVer, u""), u"Excel.Application.11");
  // A new instance reading from disk sees the file value, which shows the shadowing value was
  // saved.
  EXPECT_EQ(StringAt(MachineRegistry(file16()), kCurVer, u""), u"Excel.Application.11");
  EXPECT_EQ(registry.DeleteValueAt(kCurVer, u""), 0u);
  EXPECT_EQ(StringAt(registry, kCurVer, u""), u"Excel.Application.16");

  // After the file value is deleted only the built-in value remains, and it cannot be deleted.
  EXPECT_EQ(registry.DeleteValueAt(kCurVer, u""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.DeleteKeyAt(kCurVer, false), ERROR_ACCESS_DENIED);
  // A recursive delete of a key that exists only in the built-in layer is refused as well.
  EXPECT_EQ(registry.DeleteKeyAt(KeyPath{Root::ClassesRoot, {u"OWC11.ChartSpace"}}, true), ERROR_ACCESS_DENIED);

  std::vector<std::u16string> names;
  ASSERT_EQ(registry.CreateKeyAt(KeyPath{Root::ClassesRoot, {u"Flatwright.Export"}}, nullptr), 0u);
  // The listing merges subkeys from the file and the built-in layer.
  ASSERT_EQ(registry.ListKeysAt(KeyPath{Root::ClassesRoot, {}}, names), 0u);
  // (The chart component's class adds "CLSID" when its library is built.)
  EXPECT_THAT(names, ::testing::IsSupersetOf({u"Excel.Application", u"Flatwright.Export", u"OWC11.ChartSpace"}));

  // The saved file must hold neither the built-in key name nor the built-in value text.
  std::string saved = ReadBytes(file());
  EXPECT_EQ(saved.find(Utf16ToBytes(u"OWC11")), std::string::npos);
  EXPECT_EQ(saved.find(Utf16ToBytes(u"Excel.Application.16")), std::string::npos);
}

// The path comes from TABULYX_REGISTRY when it is set and non-empty, else from an absolute
// XDG_DATA_HOME, else from HOME/.local/share; an empty value counts as unset and a relative data
// folder is skipped.
TEST(MachineRegistryPath, FollowsTheEnvironment) {
  struct Case {
    const char* tabulyx_registry;  // null: unset
    const char* xdg_data_home;
    const char* home;
    std::u16string expected;
  };
  const Case cases[] = {
      {"/srv/reg/machine.reg", "/data", "/home/u", u"/srv/reg/machine.reg"},
      {"", "/data", "/home/u", u"/data/tabulyx/registry.reg"},
      {nullptr, "/data", "/home/u", u"/data/tabulyx/registry.reg"},
      {nullptr, nullptr, "/home/u", u"/home/u/.local/share/tabulyx/registry.reg"},
      {nullptr, "relative/data", "/home/u", u"/home/u/.local/share/tabulyx/registry.reg"},
  };
  const char* names[] = {"TABULYX_REGISTRY", "XDG_DATA_HOME", "HOME"};
  // The three variables are saved first and restored after the cases, so the other tests in the
  // process see the original environment.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* value = getenv(names[i])) saved[i] = value;
  }
  for (const auto& c : cases) {
    const char* values[] = {c.tabulyx_registry, c.xdg_data_home, c.home};
    // A null entry unsets the variable; any other entry overwrites it.
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(MachineRegistry::DefaultPath(), c.expected);
  }
  for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
}  // namespace tabulyx::registry
