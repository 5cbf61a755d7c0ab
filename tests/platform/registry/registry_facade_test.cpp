// The redirectable registry reads: Quelvane.reg answers alone when valid, else the machine.
#include "platform/registry/registry_facade.h"

#include <gtest/gtest.h>

#include "platform/com/hresult.h"
#include "tests/platform/registry/registry_test_support.h"

namespace tabulyx::registry {
namespace {

using namespace com::win32;
using testing::RegBytes;
using testing::RegExport;
using testing::TempFolder;
using testing::WriteBytes;

// Subkey path under HKEY_LOCAL_MACHINE that both the machine tree and the override file hold.
constexpr std::u16string_view kMessages = u"SOFTWARE\\Quelvane\\Common\\Qv Messages";

// Body of the override file without its header; RegExport adds the byte-order mark, header and
// empty line.
const std::u16string kOverride =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\\Common\\Qv Messages]\r\n"
    u"\"Location\"=\"/opt/quelvane/override\"\r\n"
    u"\"Languages\"=hex(7):65,00,6e,00,00,00,7a,00,68,00,00,00,00,00\r\n"
    u"\r\n";

// The machine side is an in-memory registry holding a Location different from the file's and a
// value the file lacks; the setup calls' statuses are not checked.
class RegistryFacadeTest : public ::testing::Test {
 protected:
  RegistryFacadeTest() {
    Key key;
    machine_.CreateKey(RootKey(Root::LocalMachine), kMessages, KEY_ALL_ACCESS, key);
    machine_.SetValue(key, u"Location", StringValue(u"/opt/quelvane/machine"));
    machine_.SetValue(key, u"Only in machine", DwordValue(1));
  }

  void PutOverride(std::string_view bytes) { WriteBytes(folder_.File("Quelvane.reg"), bytes); }
  // The facade looks for Quelvane.reg in the given folder and otherwise answers from machine_.
  RegistryFacade Facade() const { return RegistryFacade(com::Widen(folder_.path()), machine_); }

  // The "Location" value as the facade reads it, or the error code.
  static std::string Location(const RegistryFacade& facade) {
    Key key;
    if (LSTATUS status = facade.OpenKey(Root::LocalMachine, kMessages, KEY_READ, key)) return std::to_string(status);
    std::u16string text;
    if (LSTATUS status = facade.QueryString(key, u"Location", text)) return std::to_string(status);
    return com::Narrow(text);
  }

  TempFolder folder_;
  Registry machine_;
};

TEST_F(RegistryFacadeTest, WithoutAFileTheMachineRegistryAnswers) {
  RegistryFacade facade = Facade();
  EXPECT_EQ(facade.source(), RegistryFacade::Source::Machine);
  EXPECT_EQ(Location(facade), "/opt/quelvane/machine");
  Key key;
  EXPECT_EQ(facade.OpenKey(Root::LocalMachine, u"SOFTWARE\\Nowhere", KEY_READ, key), ERROR_FILE_NOT_FOUND);
}

// A valid file answers every read alone, with case-insensitive names; keys and values found only
// in the machine tree or the built-in layer give ERROR_NOT_FOUND instead.
TEST_F(RegistryFacadeTest, AValidFileAnswersAlone) {
  PutOverride(RegExport(kOverride));
  RegistryFacade facade = Facade();
  ASSERT_EQ(facade.source(), RegistryFacade::Source::OverrideFile);
  EXPECT_EQ(Location(facade), "/opt/quelvane/override");

  Key key;
  ASSERT_EQ(facade.OpenKey(Root::LocalMachine, u"software\\quelvane\\common\\QV MESSAGES", KEY_QUERY_VALUE, key), 0u);
  Value value;
  ASSERT_EQ(facade.QueryValue(key, u"Languages", value), 0u);
  EXPECT_EQ(value, MultiStringValue({u"en", u"zh"}));
  EXPECT_EQ(facade.QueryValue(key, u"Only in machine", value), ERROR_NOT_FOUND) << "no mixing with the machine";
  EXPECT_EQ(facade.OpenKey(Root::LocalMachine, u"SOFTWARE\\Classes\\Excel.Application\\CurVer", KEY_READ, key),
            ERROR_NOT_FOUND);
  EXPECT_EQ(facade.OpenKey(Root::CurrentUser, u"Software", KEY_READ, key), ERROR_NOT_FOUND);
}

// Any write right is refused, and the refusal comes before the lookup, as the missing key gets the
// same code; read rights with KEY_WOW64_64KEY and enumerate-only access are accepted.
TEST_F(RegistryFacadeTest, TheFileServesReadAccessOnly) {
  PutOverride(RegExport(kOverride));
  RegistryFacade facade = Facade();
  const std::uint32_t refused[] = {KEY_WRITE, KEY_SET_VALUE, KEY_ALL_ACCESS, KEY_READ | DELETE_ACCESS, 0x02000000};
  for (std::uint32_t access : refused) {
    Key key;
    EXPECT_EQ(facade.OpenKey(Root::LocalMachine, kMessages, access, key), ERROR_ACCESS_DENIED) << access;
    EXPECT_EQ(facade.OpenKey(Root::LocalMachine, u"SOFTWARE\\Missing", access, key), ERROR_ACCESS_DENIED) << access;
  }
  Key key;
  EXPECT_EQ(facade.OpenKey(Root::LocalMachine, kMessages, KEY_READ | KEY_WOW64_64KEY, key), 0u);
  EXPECT_EQ(facade.OpenKey(Root::LocalMachine, kMessages, KEY_ENUMERATE_SUB_KEYS, key), 0u);
  Value value;
  // The key was opened for enumeration only, so reading a value through it is refused.
  EXPECT_EQ(facade.QueryValue(key, u"Location", value), ERROR_ACCESS_DENIED) << "opened without KEY_QUERY_VALUE";
}

// A file that fails the export start check (UTF-8 text, no empty line, the REGEDIT4 header, no
// byte-order mark, no bytes at all) is ignored, and the machine registry answers.
TEST_F(RegistryFacadeTest, AFileThatDoesNotStartAsAnExportIsIgnored) {
  const std::string cases[] = {
      std::string("Windows Registry Editor Version 5.00\r\n\r\n") + "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n",  // UTF-8
      RegBytes(u"Windows Registry Editor Version 5.00\r\n" + kOverride),  // no empty line
      RegBytes(u"REGEDIT4\r\n\r\n" + kOverride),
      Utf16ToBytes(u"Windows Registry Editor Version 5.00\r\n\r\n" + kOverride),  // no byte-order mark
      "",
  };
  for (const auto& bytes : cases) {
    PutOverride(bytes);
    RegistryFacade facade = Facade();
    EXPECT_EQ(facade.source(), RegistryFacade::Source::Machine);
    EXPECT_EQ(Location(facade), "/opt/quelvane/machine");
  }
}

TEST_F(RegistryFacadeTest, ABrokenFileIsNotSilentlyBypassed) {
  PutOverride(RegExport(u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quelvane\r\n\"Location\"=\"/x\"\r\n"));
  RegistryFacade facade = Facade();
  EXPECT_EQ(facade.source(), RegistryFacade::Source::BrokenOverrideFile);
  EXPECT_NE(facade.OverrideError().find("line 3"), std::string::npos) << facade.OverrideError();
  EXPECT_EQ(Location(facade), std::to_string(ERROR_BADDB));
}

}  // namespace
}  // namespace tabulyx::registry
