// The message library: file per language, fallback order, caching, and the
// string table when no library is installed.
#include "framework/messages/message_library.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

TEST(MessageLibraryTest, FileNameHasFourLowerCaseHexDigits) {
  EXPECT_EQ(CQvMsgLibrary::FileName(0x0409), u"qvMsg0409.dll");
  EXPECT_EQ(CQvMsgLibrary::FileName(0x0c07), u"qvMsg0c07.dll");
}

TEST(MessageLibraryTest, LanguagesAreNormalisedAndTriedOnceEach) {
  EXPECT_EQ(CQvMsgLang::Normalise(0x0407), 0x0407);
  EXPECT_EQ(CQvMsgLang::Normalise(0x007F), 1033);
  const CQvMsgLang lang(0x0c07);  // German (Austria)
  const auto& order = lang.languages();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], 0x0c07);
  EXPECT_EQ(order[1], 0x0007);
  // English last, unless the thread's, user's or system's language was it
  // already (each is tried once).
  EXPECT_NE(std::find(order.begin(), order.end(), 1033), order.end());
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size(); ++j) EXPECT_NE(order[i], order[j]);
}

TEST(MessageLibraryTest, FindsTheMessageInTheFirstLanguageThatHasIt) {
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("qvMsg0007.dll"), "2012\tDatei %1!s! gibt es schon\n");
  testing::WriteTextFile(dir.File("qvMsg0409.dll"), "2012\tfile %1!s! exists (library)\n5\tonly english\n");
  int lookups = 0;
  CQvMsgFactory factory([&] {
    ++lookups;
    return dir.wpath();
  });
  EXPECT_EQ(factory.GetMessage(0x0c07, 2012), u"Datei %1!s! gibt es schon");
  EXPECT_EQ(factory.GetMessage(0x0c07, 5), u"only english");
  EXPECT_EQ(factory.GetMessage(0x0c07, 6), std::nullopt);
  const int after_first = lookups;
  factory.GetMessage(0x0c07, 2012);
  EXPECT_EQ(lookups, after_first);  // libraries, also missing ones, are loaded once
}

TEST(MessageLibraryTest, NoLibraryFolderMeansNoMessages) {
  CQvMsgFactory factory([] { return std::u16string(); });
  EXPECT_EQ(factory.GetMessage(0, 2012), std::nullopt);
}

TEST(MessageLibraryTest, WithoutALibraryMessagesComeFromTheStringTable) {
  MessageModule module = testing::TestModuleInfo().module;
  module.message_library = true;
  auto message = NewMessage(module, com::E_FAIL);
  message->Format(2012, {u"a.htm"});
  EXPECT_EQ(message->GetText(), u"file a.htm exists");
}

}  // namespace
}  // namespace tabulyx::framework
