// The Office callbacks reached through IExport's late binding (members 2 to
// 6 of the interface description), with the state they keep.
#include "framework/office/office_callbacks.h"

#include <gtest/gtest.h>

#include "framework/registration/export_type_library.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"
#include "platform/com/typed_dispatch.h"

namespace tabulyx::framework {
namespace {

// Dispatch target that forwards each member call to the OfficeCallbacks it owns, so the tests
// reach the callbacks through typed dispatch as a client would.
class CallbacksTarget : public com::DispatchTarget {
 public:
  com::HRESULT InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                            com::Variant* result) override {
    return callbacks.Invoke(member, args, result);
  }
  OfficeCallbacks callbacks;
};

class OfficeCallbacksTest : public ::testing::Test {
 protected:
  // Calls member `name` with `args` (in declaration order); the result.
  com::Variant Call(const std::u16string& name, std::uint16_t flags, std::vector<com::Variant> args = {}) {
    // Looks the member up by name in the interface description, as a late-bound client does.
    com::DISPID id = 0;
    EXPECT_EQ(com::TypedGetIDsOfNames(interface_, name, &id), com::S_OK) << com::Narrow(name);
    com::DispParams params;
    for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);  // last first
    // A property put names its value with DISPID_PROPERTYPUT, as late binding requires.
    if (flags == com::DISPATCH_PROPERTYPUT) params.named_args.push_back(com::DISPID_PROPERTYPUT);
    com::Variant result;
    EXPECT_EQ(com::TypedInvoke(interface_, target_, id, flags, params, &result, nullptr, {true, u"Test"}),
              com::S_OK)
        << com::Narrow(name);
    return result;
  }

  // Interface description built with an empty IID; the tests use only its member names and ids.
  const com::InterfaceInfo interface_ = ExportInterface(com::IID{}, u"IExport", true);
  CallbacksTarget target_;
};

// The locale is put as the string "1031" and read back as an I4, so the put converts its argument;
// the new locale then governs ConvertLocaleStringToDouble, which reads "1.234,5" as 1234.5.
TEST_F(OfficeCallbacksTest, ExportLocaleStartsAtTheSystemDefaultAndGovernsConversion) {
  EXPECT_EQ(Call(u"ExportLCID", com::DISPATCH_PROPERTYGET), com::Variant::I4(2048));
  Call(u"ExportLCID", com::DISPATCH_PROPERTYPUT, {com::Variant::Str(u"1031")});
  EXPECT_EQ(Call(u"ExportLCID", com::DISPATCH_PROPERTYGET), com::Variant::I4(1031));
  EXPECT_EQ(Call(u"ConvertLocaleStringToDouble", com::DISPATCH_METHOD, {com::Variant::Str(u"1.234,5")}),
            com::Variant::R8(1234.5));
  EXPECT_EQ(Call(u"ConvertLocaleStringToDouble", com::DISPATCH_METHOD, {com::Variant::Str(u"abc%")}),
            com::Variant::Str(u"abc%"));
}

TEST_F(OfficeCallbacksTest, TextClipboardAndErrorCodeMembers) {
  EXPECT_EQ(Call(u"GetTextFromHTML", com::DISPATCH_METHOD, {com::Variant::Str(u"<b>Total</b> &amp; more")}),
            com::Variant::Str(u"Total & more"));
  EXPECT_EQ(Call(u"GetErrorCode", com::DISPATCH_METHOD), com::Variant::I4(0));
  // error_code() returns a reference, so the test sets the value GetErrorCode reports directly.
  target_.callbacks.error_code() = 1;
  EXPECT_EQ(Call(u"GetErrorCode", com::DISPATCH_METHOD), com::Variant::I4(1));

  // The copy goes to the process-wide clipboard, so the check opens that clipboard, not a local
  // one.
  Call(u"CopyHTMLToClipboard", com::DISPATCH_METHOD, {com::Variant::Str(u"abc")});
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  auto session = board.Open();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->GetData(board.RegisterFormat(u"HTML Format")), clipboard::BuildHtmlFormat("abc") + '\0');
}

// Member 1 is no callback: Invoke returns DISP_E_MEMBERNOTFOUND and leaves other members to the
// caller.
TEST_F(OfficeCallbacksTest, OtherMembersAreNotTheCallbacks) {
  std::vector<com::Variant> args;
  com::Variant result;
  EXPECT_EQ(target_.callbacks.Invoke(*interface_.Find(1, com::MemberKind::Method), args, &result),
            com::DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace tabulyx::framework
