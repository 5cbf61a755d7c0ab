// The process clipboard: format registration, one holder at a time, data
// replaced and emptied.
#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <thread>

namespace tabulyx::clipboard {
namespace {

TEST(ClipboardTest, RegisteredFormatKeepsItsIdWhateverTheLetterCase) {
  Clipboard board;
  // Names match whatever their letter case, so both spellings get one id; an empty name gets 0.
  FormatId html = board.RegisterFormat(u"HTML Format");
  EXPECT_GE(html, kFirstRegisteredFormat);
  EXPECT_EQ(board.RegisterFormat(u"html format"), html);
  EXPECT_NE(board.RegisterFormat(u"Rich Text Format"), html);
  EXPECT_EQ(board.RegisterFormat(u""), 0u);
}

TEST(ClipboardTest, SecondHolderCannotOpenUntilTheFirstCloses) {
  Clipboard board;
  {
    // The session returned by Open holds the clipboard until it is destroyed at the end of this
    // block.
    auto first = board.Open();
    ASSERT_TRUE(first);
    // A second Open fails even on the thread that already holds the clipboard, and another thread
    // is refused as well.
    EXPECT_FALSE(board.Open());
    bool other_thread_opened = true;
    std::thread([&] { other_thread_opened = board.Open().has_value(); }).join();
    EXPECT_FALSE(other_thread_opened);
  }
  EXPECT_TRUE(board.Open());
}

TEST(ClipboardTest, SetReplacesAFormatsDataAndEmptyRemovesAll) {
  Clipboard board;
  FormatId html = board.RegisterFormat(u"HTML Format");
  FormatId other = board.RegisterFormat(u"Other");
  {
    auto session = board.Open();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->GetData(html));
    session->SetData(html, "first");
    session->SetData(other, "kept");
    session->SetData(html, "second");
  }
  auto session = board.Open();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->GetData(html), "second");
  EXPECT_EQ(session->GetData(other), "kept");
  session->Empty();
  EXPECT_FALSE(session->GetData(html));
  EXPECT_FALSE(session->GetData(other));
}

TEST(ClipboardTest, TheProcessHasOneClipboard) {
  // Every call gives the same object.
  EXPECT_EQ(&ProcessClipboard(), &ProcessClipboard());
}

}  // namespace
}  // namespace tabulyx::clipboard
