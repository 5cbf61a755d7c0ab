// Numbered messages: insert formatting, failure descriptions and fallbacks.
#include <gtest/gtest.h>

#include "framework/messages/dm_format.h"
#include "framework/messages/insert_formatter.h"
#include "platform/resources/string_table.h"
#include "platform/com/bstr.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

// Shared test module that every CDMFormat case formats from.
const MessageModule& Module() { return testing::TestModuleInfo().module; }

// Inserts are numbered from 1 and may be used out of order; %% gives %, %. gives a dot, %n gives
// CRLF, %0 ends the output, an insert past the list gives nothing, and a lone trailing % is kept.
TEST(InsertFormatterTest, FillsInsertsAndEscapes) {
  struct Case {
    std::u16string pattern;
    std::u16string expected;
  } cases[] = {
      {u"文件“%1!s!”已存在", u"文件“a.csv”已存在"},
      {u"使用“%2!s!”设置节点“%1!s!”时出错", u"使用“b”设置节点“a.csv”时出错"},
      {u"%1 and %2", u"a.csv and b"},
      {u"100%% sure%.", u"100% sure."},
      {u"line%nbreak", u"line\r\nbreak"},
      {u"cut%0here", u"cut"},
      {u"missing %3!s!.", u"missing ."},
      {u"trailing %", u"trailing %"},
  };
  // Every pattern gets the same two inserts, "a.csv" then "b".
  for (const auto& c : cases)
    EXPECT_EQ(FormatInserts(c.pattern, {u"a.csv", u"b"}), c.expected) << com::Narrow(c.pattern);
}

TEST(StringTableTest, ParsesEscapesAndRefusesMalformedLines) {
  auto table = res::StringTable::Parse(u"# comment\n1\tplain\n2\ta\\nb\\tc\\\\d\r\n\n3\t\n");
  ASSERT_TRUE(table);
  EXPECT_EQ(*table->Find(1), u"plain");
  EXPECT_EQ(*table->Find(2), u"a\nb\tc\\d");
  EXPECT_EQ(*table->Find(3), u"");
  EXPECT_EQ(table->Find(4), nullptr);
  std::string error;
  // One malformed line makes Parse fail, and the error names that line counting from 1.
  EXPECT_FALSE(res::StringTable::Parse(u"1\tok\nx2\tbad\n", &error));
  EXPECT_EQ(error, "line 2: expected ID<TAB>TEXT");
}

TEST(CDMFormatTest, FormatsTheModulesString) {
  CDMFormat message(Module(), 0, com::E_FAIL);
  message.Format(2012, {u"report.csv"});
  EXPECT_EQ(message.GetText(), u"file report.csv exists");
}

// The fallback shows the id as eight hex digits: 0x4242 becomes 0x00004242.
TEST(CDMFormatTest, UnknownIdGivesTheFixedEnglishFallback) {
  CDMFormat message(Module(), 0, com::E_FAIL);
  message.Format(0x4242);
  EXPECT_EQ(message.GetText(), u"Unable to format message, ID: 0x00004242");
}

// The appended description comes from the error's own info, else the thread's, else the code's
// text; 0x80040205 gives "IDispatch error #5" and an unknown code gives "0X" plus eight uppercase
// digits. hr() takes the error's code, not the S_OK the message was built with.
TEST(CDMFormatTest, FailureDescriptionIsAppendedInOrderOfPreference) {
  auto own = std::make_shared<com::ErrorInfo>();
  own->description = u"own words";
  auto current = std::make_shared<com::ErrorInfo>();
  current->description = u"thread words";
  struct Case {
    std::shared_ptr<const com::ErrorInfo> info;
    std::shared_ptr<const com::ErrorInfo> thread;
    com::HRESULT hr;
    std::u16string expected;
  } cases[] = {
      {own, current, com::E_FAIL, u"file x exists: own words"},
      {nullptr, current, com::E_FAIL, u"file x exists: thread words"},
      {nullptr, nullptr, com::DISP_E_TYPEMISMATCH, u"file x exists: Type mismatch."},
      {nullptr, nullptr, com::MakeHresult(0x80040205), u"file x exists: IDispatch error #5"},
      {nullptr, nullptr, com::MakeHresult(0x80001234), u"file x exists: 0X80001234"},
  };
  for (const auto& c : cases) {
    com::SetErrorInfo(c.thread);
    CDMFormat message(Module(), 0, com::S_OK);
    message.FormatWithError(CDMComError(c.hr, c.info), 2012, {u"x"});
    EXPECT_EQ(message.GetText(), c.expected);
    EXPECT_EQ(message.hr(), c.hr);
  }
  // Clears the thread's error information so later tests do not pick up the last case's.
  com::SetErrorInfo(nullptr);
}

// Without Format, the text comes from the code: E_FAIL's text, "WIN32 error" with a lowercase 0x
// for unknown codes, and for S_OK a generic text naming the module.
TEST(CDMFormatTest, UnformattedTextFallsBackToTheCodesText) {
  CDMFormat failure(Module(), 0, com::E_FAIL);
  EXPECT_EQ(failure.GetText(), u"Unspecified error");
  CDMFormat unknown(Module(), 0, com::MakeHresult(0x80001234));
  EXPECT_EQ(unknown.GetText(), u"WIN32 error 0x80001234");
  CDMFormat success(Module(), 0, com::S_OK);
  EXPECT_EQ(success.GetText(), u"Unspecified error in module: framework_test");
}

// Besides the description, the source and interface id are filled from the module.
TEST(ReportErrorTest, SetsTheThreadsErrorInformationForTheExportInterface) {
  ReportError(Module(), u"something failed");
  auto info = com::GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->description, u"something failed");
  EXPECT_EQ(info->source, u"Test.Export.1");
  EXPECT_EQ(info->interface_id, Module().iid);
  EXPECT_EQ(com::GetErrorInfo(), nullptr);  // taking it clears it
}

}  // namespace
}  // namespace tabulyx::framework
