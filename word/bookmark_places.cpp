// Bookmarks as the renderer moves them.
#include "word/bookmark_places.h"

#include "platform/office/wordprocessing/selection.h"

namespace tabulyx::word {

namespace wp = office::wordprocessing;

bool SelectBookmark(wp::Document& document, std::string_view name) {
  const wp::Bookmark* bookmark = document.FindBookmark(name);
  if (!bookmark) return false;
  document.selection().Select(bookmark->span);
  return true;
}

bool AddBookmarkOn(wp::Document& document, std::string_view name, std::string_view on) {
  const wp::Bookmark* bookmark = document.FindBookmark(on);
  if (!bookmark) return false;
  const wp::Span span = bookmark->span;
  return document.AddBookmark(name, span).ok();
}

void ReserveRoom(wp::Document& document, int paragraphs) {
  wp::Selection& selection = document.selection();
  SelectBookmark(document, kExport);
  (void)document.AddBookmark(kTmpMark, selection.range());
  (void)document.DeleteBookmark(kExport);
  for (int i = 0; i < paragraphs; ++i) (void)selection.TypeParagraph();
  (void)document.AddBookmark(kExport, selection.range());
  SelectBookmark(document, kTmpMark);
}

void AddBookmarkAfter(wp::Document& document, std::string_view name, std::string_view after) {
  wp::Selection& selection = document.selection();
  SelectBookmark(document, after);
  // Past the end of the bookmark's line: the built-in template's bookmark
  // holds its whole line, while one made at the start of a template's first
  // line must not split that line's text.
  selection.Collapse(true);
  selection.EndKey(wp::Unit::Line);
  (void)selection.TypeParagraph();
  (void)document.AddBookmark(name, selection.range());
}

void AddBookmarkAtEnd(wp::Document& document, std::string_view name) {
  wp::Selection& selection = document.selection();
  selection.Select(document.WholeStory());  // the main text, wherever the selection was
  selection.EndKey(wp::Unit::Story);
  selection.MoveRight(wp::Unit::Character, 1);
  (void)document.AddBookmark(name, selection.range());
}

}  // namespace tabulyx::word
