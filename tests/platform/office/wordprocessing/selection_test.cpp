// The selection as a renderer drives it: typing and paragraph marks, the
// insertion-point bookmarks moving on ("Export", "tmpMark"), page breaks,
// moving by characters, lines and stories, styles, fonts and pasted HTML.
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/office/wordprocessing/document.h"
#include "platform/office/wordprocessing/selection.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Collects the text of each top-level body paragraph, skipping tables, so expectations read as a
// list of strings.
std::vector<std::string> Texts(const Document& doc) {
  std::vector<std::string> texts;
  for (const Block& block : doc.body().blocks())
    if (const Paragraph* p = AsParagraph(block)) texts.push_back(p->Text());
  return texts;
}

// Returns a bookmark's span. A missing name records a failure and yields an empty span, so the
// test goes on.
Span BookmarkSpan(const Document& doc, std::string_view name) {
  const Bookmark* b = doc.FindBookmark(name);
  EXPECT_TRUE(b) << name;
  return b ? b->span : Span{};
}

// A paragraph " " with "Export" after the space, as the built-in
// template ends.
class SelectionTest : public ::testing::Test {
 protected:
  // Leaves the insertion point after the space: Export is an empty bookmark at offset 1 of the
  // second paragraph.
  void SetUp() override {
    ASSERT_TRUE(sel().TypeText("Title").ok());
    ASSERT_TRUE(sel().TypeParagraph().ok());
    ASSERT_TRUE(sel().TypeText(" ").ok());
    ASSERT_TRUE(doc.AddBookmark("Export", sel().range()).ok());
  }
  Selection& sel() { return doc.selection(); }
  Paragraph* Last() { return doc.body().LastParagraph(); }
  Document doc;
};

TEST_F(SelectionTest, TypingAtABookmarkLeavesTheBookmarkBeforeTheText) {
  // Text typed at Export's position goes after the bookmark. Export stays at offset 1, and the
  // insertion point moves to 1 + 3 = 4.
  ASSERT_TRUE(sel().TypeText("abc").ok());
  const Span mark = BookmarkSpan(doc, "Export");
  EXPECT_EQ(mark.start.offset, 1u);
  EXPECT_EQ(sel().range().start.offset, 4u);
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " abc"}));
}

TEST_F(SelectionTest, ReservingRoomPutsNewContentBeforeTheMovedInsertionPoint) {
  // Select "Export"; "tmpMark" on its range; delete "Export"; type a
  // paragraph mark; "Export" at the selection; select "tmpMark".
  sel().Select(BookmarkSpan(doc, "Export"));
  ASSERT_TRUE(doc.AddBookmark("tmpMark", sel().range()).ok());
  ASSERT_TRUE(doc.DeleteBookmark("Export").ok());
  // The paragraph mark is typed at the insertion point after the space; tmpMark stays at the end
  // of " ", and the selection moves into the new empty paragraph.
  ASSERT_TRUE(sel().TypeParagraph().ok());
  ASSERT_TRUE(doc.AddBookmark("Export", sel().range()).ok());
  sel().Select(BookmarkSpan(doc, "tmpMark"));
  // Text typed at tmpMark lands before the new paragraph mark, giving " Header", while Export sits
  // alone in the empty last paragraph.
  ASSERT_TRUE(sel().TypeText("Header").ok());

  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " Header", ""}));
  const Span exported = BookmarkSpan(doc, "Export");
  EXPECT_EQ(exported.start.paragraph, Last());
  EXPECT_EQ(exported.start.offset, 0u);
  EXPECT_FALSE(doc.FindBookmark("EXPORT") == nullptr) << "names are found without regard to case";
}

TEST_F(SelectionTest, TypingOverASelectedBookmarkReplacesItsText) {
  Paragraph* title = doc.body().FirstParagraph();
  ASSERT_TRUE(doc.AddBookmark("SurveyTitle", {{title, 0}, {title, 5}}).ok());
  sel().Select(BookmarkSpan(doc, "SurveyTitle"));
  // The typed text replaces the selected "Title" whole. Each paragraph mark then adds an empty
  // paragraph, and " " stays last.
  ASSERT_TRUE(sel().TypeText("Survey of 2026").ok());
  ASSERT_TRUE(sel().TypeParagraph().ok());
  ASSERT_TRUE(sel().TypeParagraph().ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Survey of 2026", "", "", " "}));
}

TEST_F(SelectionTest, APageBreakEndsItsParagraphAndTheInsertionPointMovesPastIt) {
  sel().Select(BookmarkSpan(doc, "Export"));
  ASSERT_TRUE(doc.DeleteBookmark("Export").ok());
  // The break is kept as a form feed at the end of " ", and the insertion point moves to offset 0
  // of a new empty paragraph.
  ASSERT_TRUE(sel().InsertBreak(BreakType::Page).ok());
  ASSERT_TRUE(doc.AddBookmark("Export", sel().range()).ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " \f", ""}));
  EXPECT_EQ(BookmarkSpan(doc, "Export").start, (Position{Last(), 0}));
}

TEST_F(SelectionTest, AddingAfterABookmarkMovesOneCharacterPastItsEnd) {
  // Select "Title", move one character right: the end of "Title", before
  // its paragraph mark; a paragraph mark there starts the new bookmark's line.
  Paragraph* title = doc.body().FirstParagraph();
  ASSERT_TRUE(doc.AddBookmark("SurveyTitle", {{title, 0}, {title, 5}}).ok());
  sel().Select(BookmarkSpan(doc, "SurveyTitle"));
  // MoveRight returns the number of units moved. Collapsing the selection to its end at offset 5
  // counts as the one character.
  EXPECT_EQ(sel().MoveRight(Unit::Character, 1), 1);
  EXPECT_EQ(sel().range().start, (Position{title, 5}));
  ASSERT_TRUE(sel().TypeParagraph().ok());
  ASSERT_TRUE(doc.AddBookmark("ContentsPage", sel().range()).ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", "", " "}));
  // The paragraph mark typed at offset 5 leaves SurveyTitle ending at offset 5 of the first
  // paragraph.
  EXPECT_EQ(BookmarkSpan(doc, "SurveyTitle").end, (Position{title, 5}));

  // Moving right from the end of a paragraph enters the next one.
  sel().Select(Span::At({title, 5}));
  // Default unit and count; crossing the paragraph mark is one character.
  EXPECT_EQ(sel().MoveRight(), 1);
  EXPECT_EQ(sel().range().start.paragraph, NextParagraph(title));
}

TEST_F(SelectionTest, TheEndOfTheWholeStoryIsTheEndOfTheLastParagraph) {
  sel().Select(Span::At({doc.body().FirstParagraph(), 0}));
  sel().WholeStory();
  // Paragraphs are joined by "\r"; the last paragraph mark is not part of the text.
  EXPECT_EQ(sel().Text(), "Title\r ");
  sel().EndKey(Unit::Story);
  // At the story's end MoveRight returns 0, and the position stays at offset 1 of " ".
  EXPECT_EQ(sel().MoveRight(), 0) << "nothing lies after the end";
  EXPECT_EQ(sel().range().start, (Position{Last(), 1}));
}

TEST_F(SelectionTest, BackspaceJoinsParagraphsButNotAcrossATable) {
  ASSERT_TRUE(sel().TypeParagraph().ok());
  ASSERT_TRUE(sel().TypeText("x").ok());
  // HomeKey goes to the start of "x", so backspace removes the paragraph mark before it and joins
  // "x" onto " ".
  sel().HomeKey();
  ASSERT_TRUE(sel().TypeBackspace().ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " x"}));
  // Export keeps offset 1 in the joined paragraph.
  EXPECT_EQ(BookmarkSpan(doc, "Export").start, (Position{Last(), 1}));

  Table* table = nullptr;
  // The table goes before the last paragraph. Backspace at that paragraph's start succeeds but
  // joins nothing across the table.
  ASSERT_TRUE(doc.AddTable(Span::At({Last(), 0}), 1, 1, &table).ok());
  sel().Select(Span::At({Last(), 0}));
  ASSERT_TRUE(sel().TypeBackspace().ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " x"}));
}

TEST_F(SelectionTest, TypedControlCharactersBecomeParagraphsTabsAndBreaks) {
  // "\t" and "\v" stay in the text, while "\r\n" counts as a single paragraph mark.
  ASSERT_TRUE(sel().TypeText("a\tb\r\nc\vd").ok());
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"Title", " a\tb", "c\vd"}));
}

TEST_F(SelectionTest, StylesApplyToTheSelectedParagraphsAndUnknownNamesAreRefused) {
  int heading = -1;
  ASSERT_TRUE(doc.styles().Add("Annotation LeftHeader", StyleType::Paragraph, 0, {}, &heading).ok());
  sel().WholeStory();
  // WholeStory covers both paragraphs, and the lower-case name still finds the style.
  ASSERT_TRUE(sel().SetStyle("annotation leftheader").ok());
  EXPECT_EQ(doc.body().FirstParagraph()->style, heading);
  EXPECT_EQ(Last()->style, heading);
  EXPECT_FALSE(sel().SetStyle("Cell Top Base Count").ok());
}

TEST_F(SelectionTest, AFontSetOnTheInsertionPointFormatsWhatIsTypedUntilTheSelectionMoves) {
  sel().Select(Span::At({Last(), 1}));
  // 255, with red in the low byte, comes out as the hex colour FF0000.
  ASSERT_TRUE(sel().ApplyFont({.color = 255}).ok());
  // With nothing selected, the font is held as pending and applied to the next typed text, which
  // becomes its own run after " ".
  ASSERT_TRUE(sel().TypeText("[ Chart Error ]").ok());
  ASSERT_TRUE(sel().ApplyFont({.color = kColorAutomatic}).ok());
  ASSERT_TRUE(sel().TypeText(".").ok());
  // Moving the selection drops the pending font, so "!" gets a run with no properties.
  sel().EndKey();
  ASSERT_TRUE(sel().TypeText("!").ok());
  // Expected runs: " ", "[ Chart Error ]", ".", "!".
  const auto& content = Last()->content;
  ASSERT_EQ(content.size(), 4u);
  EXPECT_EQ(content[1].text, "[ Chart Error ]");
  ASSERT_TRUE(content[1].props.Find("color"));
  EXPECT_EQ(ValueOf(*content[1].props.Find("color")), "FF0000");
  EXPECT_EQ(ValueOf(*content[2].props.Find("color")), "auto");
  EXPECT_EQ(content[3].text, "!");
  EXPECT_TRUE(content[3].props.empty()) << "after moving, typing takes no pending font";

  // A selected range takes the font run by run.
  sel().Select({{Last(), 0}, {Last(), 3}});
  // Offsets 0 to 3 cover " " and the "[ " that starts the next run, so that run is split at offset
  // 3.
  ASSERT_TRUE(sel().ApplyFont({.italic = true}).ok());
  EXPECT_TRUE(Last()->content[0].props.Find("i"));
  EXPECT_EQ(Last()->content[1].text, "[ ");
}

TEST_F(SelectionTest, PastedHtmlKeepsItsFormattingAndLineBreaks) {
  // Puts HTML on the process clipboard in the registered HTML format. The session lives only
  // inside this block, ending before the paste.
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  {
    auto session = board.Open();
    ASSERT_TRUE(session);
    session->Empty();
    session->SetData(board.RegisterFormat(clipboard::kHtmlFormatName),
                     clipboard::BuildHtmlFormat("<b>Table 1</b> &amp; more<br><font color=\"#FF0000\">Base</font>"));
  }
  ASSERT_TRUE(sel().PasteHtml().ok());
  // <br> becomes "\v", a line break inside the paragraph, and &amp; becomes "&"; the pasted text
  // joins the " " paragraph.
  EXPECT_EQ(Last()->Text(), " Table 1 & more\vBase");
  EXPECT_TRUE(Last()->content[1].props.Find("b"));
  EXPECT_EQ(ValueOf(*Last()->content.back().props.Find("color")), "FF0000");

  {
    auto session = board.Open();
    session->Empty();
  }
  // With the clipboard emptied, pasting fails.
  EXPECT_FALSE(sel().PasteHtml().ok());
}

}  // namespace
}  // namespace tabulyx::office::wordprocessing
