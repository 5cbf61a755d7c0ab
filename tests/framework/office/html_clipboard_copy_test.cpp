// CopyHTMLToClipboard: the payload lands under "HTML Format", replacing the
// clipboard's contents, and a clipboard someone else holds is left alone.
#include "framework/office/html_clipboard_copy.h"

#include <gtest/gtest.h>

#include "platform/clipboard/html_format.h"

namespace tabulyx::framework {
namespace {

// The entry under "Other" must vanish, which shows the copy empties the clipboard before writing.
// The payload is the UTF-8 text wrapped by BuildHtmlFormat plus a NUL; the literal is split after
// \x9F so the 'e' is not read as another hex digit.
TEST(CopyHtmlToClipboardTest, ReplacesTheContentsWithTheTerminatedPayload) {
  clipboard::Clipboard board;
  clipboard::FormatId other = board.RegisterFormat(u"Other");
  board.Open()->SetData(other, "old");

  ASSERT_EQ(CopyHtmlToClipboard(u"<b>Gr\u00f6\u00dfe</b>", board), com::S_OK);

  auto session = board.Open();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->GetData(other), std::nullopt);
  auto data = session->GetData(board.RegisterFormat(clipboard::kHtmlFormatName));
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, clipboard::BuildHtmlFormat("<b>Gr\xC3\xB6\xC3\x9F" "e</b>") + '\0');
}

// While holder keeps the clipboard open the copy writes nothing yet still returns S_OK; once
// holder closes at the brace, the earlier payload is still there.
TEST(CopyHtmlToClipboardTest, ClipboardHeldByAnotherLeavesItUntouchedAndSucceeds) {
  clipboard::Clipboard board;
  clipboard::FormatId html = board.RegisterFormat(clipboard::kHtmlFormatName);
  board.Open()->SetData(html, "earlier");
  {
    auto holder = board.Open();
    EXPECT_EQ(CopyHtmlToClipboard(u"new", board), com::S_OK);
  }
  EXPECT_EQ(board.Open()->GetData(html), "earlier");
}

}  // namespace
}  // namespace tabulyx::framework
