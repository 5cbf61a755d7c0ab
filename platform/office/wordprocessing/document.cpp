/*
 * Holds the editing core of a word-processing document: a body story of blocks (paragraphs, and
 * tables whose cells hold stories of their own), a selection, bookmarks and styles. Every edit
 * that moves text goes first through SplitRunAt to reach a run index, then through ForEachAnchor,
 * so that the selection and every bookmark keep pointing at the same text. This covers inserting
 * text or inline items, splitting and joining paragraphs, deleting ranges, and adding, deleting or
 * dissolving tables. A position is a paragraph pointer plus an offset, so each step that removes a
 * paragraph or table repoints the anchors in it before the block is destroyed. NextParagraph and
 * PreviousParagraph walk reading order across cell and table boundaries.
 */
#include "platform/office/wordprocessing/document.h"

#include <algorithm>
#include <cctype>

#include "platform/com/bstr.h"
#include "platform/office/wordprocessing/selection.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Both sides are folded before comparing, so "Intro" and "INTRO" name the same bookmark.
std::string Folded(std::string_view name) { return com::Narrow(com::FoldCase(com::Widen(name))); }

// Visits paragraphs in document order and descends into the story of each table cell, including
// cells of nested tables.
void ForEachParagraph(Story& story, const std::function<bool(Paragraph&)>& visit) {
  for (Block& block : story.blocks()) {
    if (Paragraph* p = AsParagraph(block)) {
      if (!visit(*p)) return;
    } else if (Table* t = AsTable(block)) {
      for (auto& row : t->rows())
        for (auto& cell : row->cells()) ForEachParagraph(cell->content(), visit);
    }
  }
}

}  // namespace

// Returns an empty string for an acceptable name, otherwise the rule it breaks. Length is counted
// in bytes, and each byte is classified on its own. For example, "1st" fails the first-character
// rule and "a-b" fails the character rule.
std::string BookmarkNameProblem(std::string_view name) {
  if (name.empty() || name.size() > 40) return "a bookmark name has 1 to 40 characters";
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_')
    return "a bookmark name starts with a letter";
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return "a bookmark name has only letters, digits and underscores";
  return {};
}

// A new document starts with one empty paragraph and the selection collapsed at its start, so the
// selection begins at a valid position. The result of parsing the minimal styles is ignored.
Document::Document() : body_(std::make_unique<Story>(*this, nullptr)) {
  (void)styles_.Parse(MinimalStylesXml());
  Paragraph* first = body_->InsertParagraph(0);
  selection_ = std::make_unique<Selection>(*this);
  selection_->Select(Span::At({first, 0}));
}

Document::~Document() = default;

// Only changes which story the paragraph reports. The caller still has to move its block into that
// story.
void Document::Adopt(Paragraph& paragraph, Story* story) { paragraph.story_ = story; }

std::vector<Bookmark>::iterator Document::FindBookmarkIt(std::string_view name) {
  const std::string key = Folded(name);
  return std::find_if(bookmarks_.begin(), bookmarks_.end(), [&](const Bookmark& b) { return Folded(b.name) == key; });
}

bool Document::BookmarkExists(std::string_view name) const { return FindBookmark(name) != nullptr; }

const Bookmark* Document::FindBookmark(std::string_view name) const {
  auto it = const_cast<Document*>(this)->FindBookmarkIt(name);
  return it == bookmarks_.end() ? nullptr : &*it;
}

// A span given end-first is stored start-first. A name that already exists in any letter case
// moves that bookmark and keeps the spelling it was first added with.
Status Document::AddBookmark(std::string_view name, const Span& span) {
  if (std::string problem = BookmarkNameProblem(name); !problem.empty()) {
    return Status::Failure(com::E_INVALIDARG, "\"" + std::string(name) + "\" cannot name a bookmark: " + problem);
  }
  if (!span.start.valid() || !span.end.valid()) {
    return Status::Failure(com::E_INVALIDARG, "A bookmark needs a place in the document");
  }
  Span ordered = span;
  if (Compare(ordered.end, ordered.start) < 0) std::swap(ordered.start, ordered.end);
  if (auto it = FindBookmarkIt(name); it != bookmarks_.end()) {
    it->span = ordered;
    return {};
  }
  bookmarks_.push_back({std::string(name), ordered});
  return {};
}

Status Document::DeleteBookmark(std::string_view name) {
  auto it = FindBookmarkIt(name);
  if (it == bookmarks_.end()) {
    return Status::Failure(com::E_INVALIDARG, "The document has no bookmark named \"" + std::string(name) + "\"");
  }
  bookmarks_.erase(it);
  return {};
}

// The anchors are both ends of every bookmark plus both ends of the selection. Each editing method
// passes a lambda that rewrites the anchors lying in the text it changed.
void Document::ForEachAnchor(const std::function<void(Position&)>& visit) {
  for (Bookmark& b : bookmarks_) {
    visit(b.span.start);
    visit(b.span.end);
  }
  visit(selection_->span_.start);
  visit(selection_->span_.end);
}

// The text joins a neighbouring run with equal properties rather than starting a new one,
// preferring the run before the point to the run after it. Anchors strictly after the point shift
// right, but one exactly at it stays. For example, inserting "abc" at 5 leaves a selection at 5
// where it was, while the returned position is 8.
Position Document::InsertText(const Position& at, std::string_view utf8, const PropertyList& props) {
  if (utf8.empty() || !at.valid()) return at;
  Paragraph& p = *at.paragraph;
  const size_t index = SplitRunAt(p, at.offset);
  if (index > 0 && p.content[index - 1].kind == InlineKind::Text && p.content[index - 1].props == props) {
    p.content[index - 1].text.append(utf8);
  } else if (index < p.content.size() && p.content[index].kind == InlineKind::Text && p.content[index].props == props) {
    p.content[index].text.insert(0, utf8);
  } else {
    Inline run;
    run.props = props;
    run.text = std::string(utf8);
    p.content.insert(p.content.begin() + static_cast<std::ptrdiff_t>(index), std::move(run));
  }
  ForEachAnchor([&](Position& pos) {
    if (pos.paragraph == &p && pos.offset > at.offset) pos.offset += utf8.size();
  });
  return {&p, at.offset + utf8.size()};
}

// Uses the same anchor rule as InsertText, shifted by the item's Length(). The item is never
// merged into a neighbouring run.
Position Document::InsertInline(const Position& at, Inline item) {
  if (!at.valid()) return at;
  Paragraph& p = *at.paragraph;
  const size_t index = SplitRunAt(p, at.offset);
  const size_t length = item.Length();
  p.content.insert(p.content.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  ForEachAnchor([&](Position& pos) {
    if (pos.paragraph == &p && pos.offset > at.offset) pos.offset += length;
  });
  return {&p, at.offset + length};
}

Position Document::SplitParagraph(const Position& at) {
  if (!at.valid()) return at;
  Paragraph& p = *at.paragraph;
  Story* story = p.story();
  const size_t index = SplitRunAt(p, at.offset);
  const bool at_end = index == p.content.size();
  Paragraph* q = story->InsertParagraph(story->IndexOf(&p) + 1);
  q->style = p.style;
  // The paragraph mark that ends the second half is the old one: a section
  // it ends stays with it.
  q->props = p.props;
  p.props.Remove("sectPr");
  // Only a split at the very end gives the new paragraph its style's "next" style, and only when
  // that style id is found. A split mid-text keeps p's style for both halves.
  if (at_end && p.style >= 0) {
    const std::string& next = styles_.style(p.style).next;
    if (!next.empty()) {
      if (int follow = styles_.FindById(next); follow >= 0) q->style = follow;
    }
  }
  q->content.assign(std::make_move_iterator(p.content.begin() + static_cast<std::ptrdiff_t>(index)),
                    std::make_move_iterator(p.content.end()));
  p.content.resize(index);
  // Anchors past the split move to q with their offset rebased. Splitting at 4 moves an anchor at
  // 10 to offset 6 of q, while an anchor exactly at 4 stays at the end of p.
  ForEachAnchor([&](Position& pos) {
    if (pos.paragraph == &p && pos.offset > at.offset) pos = {q, pos.offset - at.offset};
  });
  return {q, 0};
}

// Returns first at its old length, and changes nothing when first is the last block of its story
// or is followed by a table. The anchors in next are repointed before next is erased. For example,
// with first 7 long, an anchor at 2 in next becomes 9 in first.
Position Document::JoinWithNext(Paragraph* first) {
  Story* story = first->story();
  const size_t index = story->IndexOf(first);
  const size_t base = first->Length();
  if (index == Story::npos || index + 1 >= story->blocks().size()) return {first, base};
  Paragraph* next = AsParagraph(story->blocks()[index + 1]);
  if (!next) return {first, base};
  // The joined paragraph keeps the mark that remains: the second one's.
  first->style = next->style;
  first->props = std::move(next->props);
  for (Inline& item : next->content) first->content.push_back(std::move(item));
  ForEachAnchor([&](Position& pos) {
    if (pos.paragraph == next) pos = {first, base + pos.offset};
  });
  story->blocks().erase(story->blocks().begin() + static_cast<std::ptrdiff_t>(index + 1));
  return {first, base};
}

// Removes positions from..to of one paragraph. Anchors inside the cut collapse to from, and those
// after it move left by its length. Deleting 3..8 moves an anchor at 5 to 3 and one at 10 to 5.
Status Document::DeleteWithin(Paragraph* paragraph, size_t from, size_t to) {
  if (to <= from) return {};
  const size_t a = SplitRunAt(*paragraph, from);
  const size_t b = SplitRunAt(*paragraph, to);
  paragraph->content.erase(paragraph->content.begin() + static_cast<std::ptrdiff_t>(a),
                           paragraph->content.begin() + static_cast<std::ptrdiff_t>(b));
  ForEachAnchor([&](Position& pos) {
    if (pos.paragraph != paragraph || pos.offset <= from) return;
    pos.offset = pos.offset <= to ? from : pos.offset - (to - from);
  });
  return {};
}

// The ends may come in either order. *at receives the start even when nothing is deleted, and a
// collapsed span changes nothing.
Status Document::Delete(const Span& span, Position* at) {
  Span s = span;
  if (!s.start.valid() || !s.end.valid()) return Status::Failure(com::E_INVALIDARG, "Nothing to delete");
  if (Compare(s.end, s.start) < 0) std::swap(s.start, s.end);
  if (at) *at = s.start;
  if (s.collapsed()) return {};
  Paragraph* first = s.start.paragraph;
  Paragraph* last = s.end.paragraph;
  if (first == last) return DeleteWithin(first, s.start.offset, s.end.offset);
  Story* story = first->story();
  // A span whose ends lie in different stories fails here, before anything in the document has
  // changed.
  if (last->story() != story) {
    return Status::Failure(com::E_FAIL, "A range reaching from one table cell into another cannot be deleted");
  }
  const size_t i = story->IndexOf(first), j = story->IndexOf(last);
  // Both partial paragraphs are trimmed first. Then the blocks between them go, so the two become
  // adjacent and JoinWithNext can merge the rest of last into first. The joined paragraph takes
  // last's style and properties.
  TABULYX_RETURN_IF_FAILED(DeleteWithin(last, 0, s.end.offset));
  TABULYX_RETURN_IF_FAILED(DeleteWithin(first, s.start.offset, first->Length()));
  // Blocks in between go; anchors in them come to the start of the span.
  const Position to = s.start;
  for (size_t k = i + 1; k < j; ++k) {
    const Block& block = story->blocks()[k];
    if (Paragraph* p = AsParagraph(block)) {
      ForEachAnchor([&](Position& pos) {
        if (pos.paragraph == p) pos = to;
      });
    } else if (Table* t = AsTable(block)) {
      // Anchors inside a table that is about to go are moved too, since erasing the table destroys
      // the paragraphs they point into.
      ForEachAnchor([&](Position& pos) {
        if (IsInside(pos.paragraph, t)) pos = to;
      });
    }
  }
  story->blocks().erase(story->blocks().begin() + static_cast<std::ptrdiff_t>(i + 1),
                        story->blocks().begin() + static_cast<std::ptrdiff_t>(j));
  JoinWithNext(first);
  return {};
}

// The range is deleted first, and the table goes where that range started. Its width is the page's
// text width, or, inside a cell, the sum of the outer grid columns the cell spans. A cell at grid
// column 1 spanning 2 columns of {2000, 3000, 4000} gets 7000. Span columns beyond the outer grid
// add nothing.
Status Document::AddTable(const Span& range, int rows, int columns, Table** table) {
  if (table) *table = nullptr;
  if (rows < 1 || columns < 1 || columns > 63) {
    return Status::Failure(com::E_INVALIDARG, "A table has 1 to 63 columns and at least one row");
  }
  Position at;
  TABULYX_RETURN_IF_FAILED(Delete(range, &at));
  Story* story = at.paragraph->story();
  int width = page_.TextWidth();
  if (Cell* cell = story->cell()) {
    const Table* outer = cell->row()->table();
    width = 0;
    for (int g = cell->GridColumn(); g < cell->GridColumn() + cell->grid_span; ++g)
      if (static_cast<size_t>(g) < outer->grid.size()) width += outer->grid[static_cast<size_t>(g)];
  }
  size_t index = story->IndexOf(at.paragraph);
  // The table is inserted before the paragraph at the insertion point. When the point is
  // mid-paragraph, that paragraph is split first, so the table lands between the two halves.
  if (at.offset > 0) index = story->IndexOf(SplitParagraph(at).paragraph);
  auto made = std::make_unique<Table>(story, rows, columns, width);
  if (table) *table = made.get();
  story->blocks().insert(story->blocks().begin() + static_cast<std::ptrdiff_t>(index), std::move(made));
  return {};
}

// Returns an empty position when the table is not in its story. Anchors inside the table move to
// the start of the paragraph after it, which is made empty when the table is last or is followed
// by another table.
Position Document::DeleteTable(Table* table) {
  Story* story = table->story();
  const size_t index = story->IndexOf(table);
  if (index == Story::npos) return {};
  Paragraph* after = index + 1 < story->blocks().size() ? AsParagraph(story->blocks()[index + 1]) : nullptr;
  if (!after) after = story->InsertParagraph(index + 1);
  ForEachAnchor([&](Position& pos) {
    if (IsInside(pos.paragraph, table)) pos = {after, 0};
  });
  story->blocks().erase(story->blocks().begin() + static_cast<std::ptrdiff_t>(index));
  return {after, 0};
}

// Dissolves the 1-based row into paragraphs placed after the table. Later rows move to a new table
// after that text, which copies the grid and formatting. Earlier rows stay in the original table.
// Converting row 2 of 3 gives: a table of row 1, row 2's text, then a table of row 3.
Status Document::ConvertRowToText(Table* table, int row, char separator, Span* converted) {
  if (row < 1 || row > table->RowCount()) {
    return Status::Failure(com::E_INVALIDARG, "The table has no row " + std::to_string(row));
  }
  Story* story = table->story();
  const size_t index = story->IndexOf(table);
  Row* source = table->rows()[static_cast<size_t>(row - 1)].get();
  std::vector<Block> blocks;
  Paragraph* last = nullptr;
  for (auto& cell : source->cells()) {
    auto& cell_blocks = cell->content().blocks();
    size_t from = 0;
    // A cell's first paragraph is joined to the last paragraph taken from earlier cells, after the
    // separator: a Tab item for '\t', otherwise one character of text. A cell that starts with a
    // table is not joined.
    if (last && !cell_blocks.empty() && AsParagraph(cell_blocks.front())) {
      // The cell's first paragraph continues the line after the separator.
      Paragraph* head = AsParagraph(cell_blocks.front());
      Inline gap;
      if (separator == '\t') {
        gap.kind = InlineKind::Tab;
      } else {
        gap.text = std::string(1, separator);
      }
      InsertInline({last, last->Length()}, std::move(gap));
      const size_t base = last->Length();
      for (Inline& item : head->content) last->content.push_back(std::move(item));
      // head stays in the cell's block list and is destroyed when that list is cleared below, so
      // its anchors are repointed first.
      ForEachAnchor([&](Position& pos) {
        if (pos.paragraph == head) pos = {last, base + pos.offset};
      });
      from = 1;
    }
    for (size_t k = from; k < cell_blocks.size(); ++k) {
      if (Paragraph* p = AsParagraph(cell_blocks[k])) {
        Adopt(*p, story);
        last = p;
      } else if (Table* nested = AsTable(cell_blocks[k])) {
        // A nested table moves up into this story along with its block.
        nested->story_ = story;
      }
      blocks.push_back(std::move(cell_blocks[k]));
    }
    cell_blocks.clear();
  }
  // The rows after the converted one make a table of their own.
  auto& rows = table->rows_;
  std::unique_ptr<Table> rest;
  if (static_cast<size_t>(row) < rows.size()) {
    rest = std::make_unique<Table>(story, 0, static_cast<int>(table->grid.size()), 0);
    rest->grid = table->grid;
    rest->fit_to_content = table->fit_to_content;
    rest->borders = table->borders;
    rest->shadow = table->shadow;
    rest->left_padding = table->left_padding;
    rest->right_padding = table->right_padding;
    for (size_t r = static_cast<size_t>(row); r < rows.size(); ++r) {
      rows[r]->table_ = rest.get();
      rest->rows_.push_back(std::move(rows[r]));
    }
  }
  // The converted row and the emptied slots of the moved rows are erased together.
  rows.erase(rows.begin() + row - 1, rows.end());
  size_t at = index + 1;
  Paragraph* first_paragraph = nullptr;
  Paragraph* last_paragraph = nullptr;
  for (Block& block : blocks) {
    if (Paragraph* p = AsParagraph(block)) {
      if (!first_paragraph) first_paragraph = p;
      last_paragraph = p;
    }
    story->blocks().insert(story->blocks().begin() + static_cast<std::ptrdiff_t>(at++), std::move(block));
  }
  if (rest) story->blocks().insert(story->blocks().begin() + static_cast<std::ptrdiff_t>(at), std::move(rest));
  // The original table is removed only when no rows remain, which happens when row 1 was
  // converted. All insertions came after it, so index still refers to it.
  if (rows.empty()) story->blocks().erase(story->blocks().begin() + static_cast<std::ptrdiff_t>(index));
  if (converted) {
    *converted = first_paragraph ? Span{{first_paragraph, 0}, {last_paragraph, last_paragraph->Length()}} : Span{};
  }
  return {};
}

// Searches the body story, including its tables, summing each item's Length() to find the object's
// offset. It then deletes one position at that offset.
Status Document::DeleteInlineObject(const InlineObject* object) {
  Paragraph* found = nullptr;
  size_t offset = 0;
  ForEachParagraph(*body_, [&](Paragraph& p) {
    size_t at = 0;
    for (const Inline& item : p.content) {
      if (item.object.get() == object) {
        found = &p;
        offset = at;
        return false;
      }
      at += item.Length();
    }
    return true;
  });
  if (!found) return Status::Failure(com::E_INVALIDARG, "The object is not in the document");
  return DeleteWithin(found, offset, offset + 1);
}

// Covers the story holding `inside`, or the body when it is null. Returns an empty span when that
// story has no paragraph.
Span Document::WholeStory(const Paragraph* inside) const {
  const Story& story = inside ? *inside->story() : *body_;
  Paragraph* first = story.FirstParagraph();
  Paragraph* last = story.LastParagraph();
  if (!first || !last) return {};
  return {{first, 0}, {last, last->Length()}};
}

// After a cell's last paragraph, the walk goes to later cells of the row, then to cells of the
// rows below, then climbs into the enclosing story and continues after the table. Cells without a
// paragraph are passed over, and null means the end of the body was reached.
Paragraph* NextParagraph(const Paragraph* paragraph) {
  const Story* story = paragraph->story();
  size_t index = story->IndexOf(paragraph);
  while (true) {
    if (Paragraph* next = FirstParagraphFrom(*story, index + 1)) return next;
    Cell* cell = story->cell();
    if (!cell) return nullptr;
    // The next cell of the row, the first cell of the next row, or what
    // follows the table.
    Row* row = cell->row();
    Table* table = row->table();
    const auto& cells = row->cells();
    auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.get() == cell; });
    for (++it; it != cells.end(); ++it)
      if (Paragraph* p = (*it)->content().FirstParagraph()) return p;
    for (int r = table->RowNumber(row); r < table->RowCount(); ++r)
      for (const auto& c : table->rows()[static_cast<size_t>(r)]->cells())
        if (Paragraph* p = c->content().FirstParagraph()) return p;
    story = table->story();
    index = story->IndexOf(table);
  }
}

// Mirrors NextParagraph. A table met on the way back is entered at its last cell with a paragraph,
// and the walk climbs out of a cell through earlier cells and rows to what precedes the table.
Paragraph* PreviousParagraph(const Paragraph* paragraph) {
  const Story* story = paragraph->story();
  size_t index = story->IndexOf(paragraph);
  while (true) {
    for (size_t i = index; i-- > 0;) {
      const Block& block = story->blocks()[i];
      if (Paragraph* p = AsParagraph(block)) return p;
      if (Table* t = AsTable(block)) {
        for (size_t r = t->rows().size(); r-- > 0;)
          for (size_t c = t->rows()[r]->cells().size(); c-- > 0;)
            if (Paragraph* p = t->rows()[r]->cells()[c]->content().LastParagraph()) return p;
      }
    }
    Cell* cell = story->cell();
    if (!cell) return nullptr;
    Row* row = cell->row();
    Table* table = row->table();
    const auto& cells = row->cells();
    auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.get() == cell; });
    while (it != cells.begin()) {
      --it;
      if (Paragraph* p = (*it)->content().LastParagraph()) return p;
    }
    for (int r = table->RowNumber(row) - 1; r-- > 0;) {
      const auto& row_cells = table->rows()[static_cast<size_t>(r)]->cells();
      for (size_t c = row_cells.size(); c-- > 0;)
        if (Paragraph* p = row_cells[c]->content().LastParagraph()) return p;
    }
    story = table->story();
    index = story->IndexOf(table);
  }
}

}  // namespace tabulyx::office::wordprocessing
