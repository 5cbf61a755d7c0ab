// The in-memory registry: case rules, HKEY_CLASSES_ROOT, access rights, errors, saving.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include "platform/com/hresult.h"
#include "platform/registry/registry_io.h"
#include "tests/platform/registry/registry_test_support.h"

namespace tabulyx::registry {
namespace {

using namespace com::win32;

class RegistryTest : public ::testing::Test {
 protected:
  // Creates the key, or opens it if it already exists, with full access and returns the handle.
  // EXPECT_EQ is used instead of ASSERT_EQ because GoogleTest's ASSERT macros only work in
  // functions that return void. On failure the error is recorded and an empty Key comes back.
  Key Create(Root root, std::u16string_view path) {
    Key key;
    EXPECT_EQ(registry_.CreateKey(RootKey(root), path, KEY_ALL_ACCESS, key), 0u);
    return key;
  }

  // Each test gets its own fixture, so every test starts from a fresh Registry with no keys of its
  // own.
  Registry registry_;
};

// A name that differs only in case refers to the same value or key. Writing through the other
// spelling changes the data, but the stored name keeps the spelling it was created with.
TEST_F(RegistryTest, NamesIgnoreCaseButKeepTheirFirstSpelling) {
  Key key = Create(Root::LocalMachine, u"SOFTWARE\\Quelvane\\Common\\Qv Messages");
  ASSERT_EQ(registry_.SetValue(key, u"Location", StringValue(u"/opt/msgs")), 0u);
  // This overwrites the value written just above instead of adding a second one, so the
  // enumeration at 40 finds exactly one name.
  ASSERT_EQ(registry_.SetValue(key, u"LOCATION", StringValue(u"/opt/messages")), 0u);

  Key again;
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::LocalMachine), u"software\\QUELVANE\\common\\qv messages", KEY_READ, again),
            0u);
  std::u16string text;
  EXPECT_EQ(registry_.QueryString(again, u"location", text), 0u);
  EXPECT_EQ(text, u"/opt/messages");

  std::vector<std::u16string> names;
  ASSERT_EQ(registry_.EnumValues(again, names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Location"});
  // Creating an existing key in another case only opens it, so the subkey is still listed as
  // "Common" at 46.
  Create(Root::LocalMachine, u"software\\quelvane\\COMMON");
  Key company;
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::LocalMachine), u"Software\\Quelvane", KEY_READ, company), 0u);
  // The same vector is reused. The result equals {"Common"} and not {"Location", "Common"}, so
  // EnumKeys replaces the vector's contents rather than appending to them.
  ASSERT_EQ(registry_.EnumKeys(company, names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Common"});
}

TEST_F(RegistryTest, EnumerationFollowsRegistryNameOrder) {
  Key key = Create(Root::CurrentUser, u"X");
  for (const char16_t* name : {u"beta", u"Alpha", u"_under", u"gamma"})
    Create(Root::CurrentUser, u"X\\" + std::u16string(name));
  // The empty name is the key's default value. In the check at 59 it sorts before "A" and "b", and
  // "b" follows "A" because names are compared upper-cased.
  for (const char16_t* name : {u"b", u"", u"A"}) ASSERT_EQ(registry_.SetValue(key, name, DwordValue(1)), 0u);
  std::vector<std::u16string> names;
  ASSERT_EQ(registry_.EnumKeys(key, names), 0u);
  // Upper-cased comparison puts "_" (0x5F) after the letters.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma", u"_under"}));
  ASSERT_EQ(registry_.EnumValues(key, names), 0u);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"A", u"b"}));
}

// HKEY_CLASSES_ROOT works as a view on HKEY_LOCAL_MACHINE\SOFTWARE\Classes. A write through one
// root is seen through the other, names match without regard to case, and deleting through
// HKEY_CLASSES_ROOT removes the machine key.
TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey) {
  Key root;
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::ClassesRoot), u"", KEY_READ, root), 0u);
  // The vector is seeded with "stale" to show that EnumKeys clears it even when there are no
  // subkeys to list.
  std::vector<std::u16string> names{u"stale"};
  EXPECT_EQ(registry_.EnumKeys(root, names), 0u) << "an empty HKEY_CLASSES_ROOT still opens";
  EXPECT_TRUE(names.empty());
  Value value;
  // A key without a default value reports ERROR_FILE_NOT_FOUND for the empty name.
  EXPECT_EQ(registry_.QueryValue(root, u"", value), ERROR_FILE_NOT_FOUND);

  Key progid = Create(Root::ClassesRoot, u"Flatwright.Export\\CurVer");
  ASSERT_EQ(registry_.SetValue(progid, u"", StringValue(u"Flatwright.Export.1")), 0u);
  Key seen;
  ASSERT_EQ(
      registry_.OpenKey(RootKey(Root::LocalMachine), u"SOFTWARE\\Classes\\Flatwright.Export\\CurVer", KEY_READ, seen),
      0u);
  std::u16string text;
  EXPECT_EQ(registry_.QueryString(seen, u"", text), 0u);
  EXPECT_EQ(text, u"Flatwright.Export.1");

  Key machine = Create(Root::LocalMachine, u"SOFTWARE\\Classes\\CLSID");
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::ClassesRoot), u"clsid", KEY_READ, seen), 0u);
  EXPECT_EQ(registry_.DeleteKey(RootKey(Root::ClassesRoot), u"CLSID"), 0u);
  // machine.path is the path stored in the Key handle, so existence can be checked by path after
  // the handle's key is gone.
  EXPECT_EQ(registry_.KeyExistsAt(machine.path), ERROR_FILE_NOT_FOUND);
}

// A KEY_READ handle may only query and enumerate. A KEY_WRITE handle may only set, delete and
// create. Each refused call returns ERROR_ACCESS_DENIED.
TEST_F(RegistryTest, OperationsNeedTheRightAccess) {
  Create(Root::CurrentUser, u"X\\Child");
  Key read_only, write_only;
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::CurrentUser), u"X", KEY_READ, read_only), 0u);
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::CurrentUser), u"X", KEY_WRITE, write_only), 0u);
  Key out;
  Value value;
  std::vector<std::u16string> names;
  EXPECT_EQ(registry_.SetValue(read_only, u"v", DwordValue(1)), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.DeleteValue(read_only, u"v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.CreateKey(read_only, u"New", KEY_READ, out), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.DeleteKey(read_only, u"Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.DeleteTree(read_only, u"Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.QueryValue(write_only, u"v", value), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.EnumKeys(write_only, names), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.EnumValues(write_only, names), ERROR_ACCESS_DENIED);
  // A default-constructed Key is not a handle to any key.
  EXPECT_EQ(registry_.QueryValue(Key{}, u"v", value), ERROR_INVALID_HANDLE);

  // A value written through the write-only handle is read back through the read-only handle of the
  // same key, so handles see the live key rather than a copy taken when they were opened.
  EXPECT_EQ(registry_.SetValue(write_only, u"v", DwordValue(7)), 0u);
  EXPECT_EQ(registry_.QueryValue(read_only, u"v", value), 0u);
  EXPECT_EQ(value, DwordValue(7));
  EXPECT_EQ(registry_.DeleteKey(write_only, u"Child"), 0u);
}

TEST_F(RegistryTest, MissingAndInvalidThingsGiveTheirErrorCodes) {
  Key key = Create(Root::CurrentUser, u"X");
  Key out;
  Value value;
  EXPECT_EQ(registry_.OpenKey(RootKey(Root::CurrentUser), u"Y", KEY_READ, out), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.QueryValue(key, u"absent", value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.DeleteValue(key, u"absent"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.DeleteKey(RootKey(Root::CurrentUser), u"Y"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.DeleteTree(RootKey(Root::CurrentUser), u"Y\\Z"), ERROR_FILE_NOT_FOUND);

  // The rejected paths are: an empty component between two separators, a leading separator, a
  // trailing separator, and a control character in a name.
  for (std::u16string_view bad : {u"A\\\\B", u"\\A", u"A\\", u"A\nB"}) {
    EXPECT_EQ(registry_.CreateKey(key, bad, KEY_ALL_ACCESS, out), ERROR_INVALID_PARAMETER) << com::Narrow(bad);
  }
  // A key name may be at most 255 characters long: 256 is refused and 255 is accepted.
  EXPECT_EQ(registry_.CreateKey(key, std::u16string(256, u'k'), KEY_ALL_ACCESS, out), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_.CreateKey(key, std::u16string(255, u'k'), KEY_ALL_ACCESS, out), 0u);
  // An empty path would mean the root itself, which DeleteKey refuses as an invalid parameter.
  EXPECT_EQ(registry_.DeleteKey(RootKey(Root::CurrentUser), u""), ERROR_INVALID_PARAMETER);

  // Each byte string here does not fit the layout of the type it is labelled with, so SetValue
  // must refuse it.
  const Value bad_values[] = {
      BinaryValue("\x01\x02\x03", REG_DWORD),
      BinaryValue("\x01\x02\x03\x04", REG_QWORD),
      BinaryValue("\x41", REG_SZ),
      BinaryValue("\x41\x00\x00", REG_MULTI_SZ),
  };
  for (const auto& bad : bad_values) EXPECT_EQ(registry_.SetValue(key, u"v", bad), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_.SetValue(key, u"line\nbreak", DwordValue(1)), ERROR_INVALID_PARAMETER);
  // The refused SetValue calls above left nothing behind, so "v" is still absent.
  EXPECT_EQ(registry_.QueryValue(key, u"v", value), ERROR_FILE_NOT_FOUND) << "refused values are not stored";
}

TEST_F(RegistryTest, DeletingKeys) {
  Key parent = Create(Root::CurrentUser, u"P\\Child\\Grandchild");
  Key p;
  ASSERT_EQ(registry_.OpenKey(RootKey(Root::CurrentUser), u"P", KEY_ALL_ACCESS, p), 0u);
  // DeleteKey removes only a key with no subkeys. A key with subkeys gives ERROR_ACCESS_DENIED,
  // and DeleteTree is the call for that case.
  EXPECT_EQ(registry_.DeleteKey(RootKey(Root::CurrentUser), u"P"), ERROR_ACCESS_DENIED) << "has subkeys";
  // A relative path with several components is allowed, and only the last key (Grandchild) is
  // removed.
  EXPECT_EQ(registry_.DeleteKey(p, u"Child\\Grandchild"), 0u);
  Value value;
  // An open handle whose key has been deleted gives ERROR_KEY_DELETED, not ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(registry_.QueryValue(parent, u"", value), ERROR_KEY_DELETED) << "handle of a deleted key";
  Create(Root::CurrentUser, u"P\\Child\\Other");
  // The lower-case "p" matches "P". The tree goes with all its descendants, including the "Other"
  // key created after p was opened.
  EXPECT_EQ(registry_.DeleteTree(RootKey(Root::CurrentUser), u"p"), 0u);
  EXPECT_EQ(registry_.SetValue(p, u"v", DwordValue(1)), ERROR_KEY_DELETED);
  // A path with no components names the root itself, and roots cannot be deleted.
  EXPECT_EQ(registry_.DeleteKeyAt(KeyPath{Root::CurrentUser, {}}, true), ERROR_ACCESS_DENIED) << "roots stay";
}

TEST_F(RegistryTest, CopiesAreIndependent) {
  Key key = Create(Root::CurrentUser, u"X");
  // Copying the Registry copies its data. The Key taken from the original still works on the copy,
  // but writes through the copy leave the original unchanged.
  Registry copy = registry_;
  ASSERT_EQ(copy.SetValue(key, u"v", DwordValue(1)), 0u);
  Value value;
  EXPECT_EQ(registry_.QueryValue(key, u"v", value), ERROR_FILE_NOT_FOUND);
}

// Only the roots that hold keys (HKLM and HKU) appear in the export, with HKLM first, and root
// keys get no section of their own. Keys made through HKEY_CLASSES_ROOT are saved under
// HKLM\SOFTWARE\Classes. Every intermediate key gets its own empty section. Subkeys follow name
// order, so Classes comes before Quelvane, and the default value "@" comes before named values.
TEST_F(RegistryTest, SavesAsAnExportInRegistryOrder) {
  Key users = Create(Root::Users, u"S-1\\Env");
  ASSERT_EQ(registry_.SetValue(users, u"Path", StringValue(u"/bin")), 0u);
  Key list = Create(Root::LocalMachine, u"SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport");
  ASSERT_EQ(registry_.SetValue(list, u"ClassId", StringValue(u"{1}")), 0u);
  ASSERT_EQ(registry_.SetValue(list, u"", StringValue(u"Text")), 0u);
  Key classes = Create(Root::ClassesRoot, u"Flatwright.Export");
  ASSERT_EQ(registry_.SetValue(classes, u"", StringValue(u"D")), 0u);

  std::string bytes, error;
  ASSERT_TRUE(SaveRegistry(registry_, bytes, error)) << error;
  EXPECT_EQ(bytes, testing::RegExport(u"[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n"
                                      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\r\n\r\n"
                                      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Flatwright.Export]\r\n"
                                      u"@=\"D\"\r\n\r\n"
                                      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane]\r\n\r\n"
                                      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports]\r\n\r\n"
                                      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Qv Table Exports\\qvTextExport]\r\n"
                                      u"@=\"Text\"\r\n\"ClassId\"=\"{1}\"\r\n\r\n"
                                      u"[HKEY_USERS\\S-1]\r\n\r\n"
                                      u"[HKEY_USERS\\S-1\\Env]\r\n\"Path\"=\"/bin\"\r\n\r\n"));

  Registry loaded;
  // Loading the export and saving it again must give the same bytes. This also checks that
  // LoadRegistry puts the classes keys back under HKLM.
  ASSERT_TRUE(LoadRegistry(bytes, loaded, error)) << error;
  std::string again;
  ASSERT_TRUE(SaveRegistry(loaded, again, error)) << error;
  EXPECT_EQ(again, bytes);
}

TEST_F(RegistryTest, ApplyingAnExportCreatesSetsAndDeletes) {
  Create(Root::CurrentUser, u"Old\\Deep");
  Key keep = Create(Root::CurrentUser, u"Keep");
  ASSERT_EQ(registry_.SetValue(keep, u"gone", DwordValue(1)), 0u);
  RegFile file;
  RegFileError error;
  // "[-key]" deletes the key with all its subkeys, "name=-" deletes a value, and "dword:" sets a
  // DWORD. Deleting a key or value that does not exist is not treated as an error, so the apply at
  // 202 still returns 0.
  ASSERT_TRUE(ParseRegFile(testing::RegExport(u"[-HKEY_CURRENT_USER\\Old]\r\n\r\n"
                                              u"[-HKEY_CURRENT_USER\\NeverThere]\r\n\r\n"
                                              u"[HKEY_CURRENT_USER\\Keep]\r\n\"gone\"=-\r\n\"absent\"=-\r\n"
                                              u"\"new\"=dword:00000002\r\n"),
                           file, error))
      << error.Describe();
  ASSERT_EQ(ApplyRegFile(file, registry_), 0u);
  Value value;
  EXPECT_EQ(registry_.KeyExistsAt(KeyPath{Root::CurrentUser, {u"Old"}}), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.QueryValue(keep, u"gone", value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_.QueryValue(keep, u"new", value), 0u);
  EXPECT_EQ(value, DwordValue(2));
}

TEST(RegistryValue, BuildersAndReaders) {
  std::vector<std::u16string> texts;
  // The empty middle entry does not come back, while "bc" after it does. In the multi-string
  // layout an empty text would be read as the end of the list.
  EXPECT_TRUE(ReadMultiString(MultiStringValue({u"a", u"", u"bc"}), texts));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"a", u"bc"})) << "an empty text would end the list";
  // An empty list is two zero bytes, which is one UTF-16 null character.
  EXPECT_EQ(MultiStringValue({}).data, std::string(2, '\0'));
  std::u16string text;
  // Reading stops at the first embedded null character, so the "cd" after it is dropped.
  EXPECT_TRUE(ReadString(BinaryValue(Utf16ToBytes(u"ab") + std::string(2, '\0') + Utf16ToBytes(u"cd"), REG_SZ), text));
  EXPECT_EQ(text, u"ab");
  // String data without a terminating null is still read in full, and REG_EXPAND_SZ counts as a
  // string type.
  EXPECT_TRUE(ReadString(BinaryValue(Utf16ToBytes(u"xyz"), REG_EXPAND_SZ), text)) << "unterminated";
  EXPECT_EQ(text, u"xyz");
  EXPECT_FALSE(ReadString(DwordValue(1), text));
  std::uint64_t q = 0;
  // The top bit set shows that all 64 bits survive the round trip without sign trouble.
  EXPECT_TRUE(ReadQword(QwordValue(0x8000000000000001ull), q));
  EXPECT_EQ(q, 0x8000000000000001ull);
  std::uint32_t d = 0;
  // The reader checks the type and not just the size, so a QWORD holding 1 is still refused as a
  // DWORD.
  EXPECT_FALSE(ReadDword(QwordValue(1), d));
}

}  // namespace
}  // namespace tabulyx::registry
