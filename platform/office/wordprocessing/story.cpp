/*
 * Measures paragraphs and renders their text, splits text runs, finds and inserts blocks in a
 * story, and orders positions. Offsets are summed item by item with Inline::Length, so SplitRunAt
 * and Paragraph::Length count in the same units. Compare orders two positions in one paragraph by
 * offset. Otherwise it compares the index paths PathOf builds by climbing from a paragraph's story
 * through each enclosing cell, row and table up to the body.
 */
#include "platform/office/wordprocessing/story.h"

#include <algorithm>

#include "platform/office/wordprocessing/table.h"

namespace tabulyx::office::wordprocessing {

size_t Paragraph::Length() const {
  size_t length = 0;
  for (const Inline& item : content) length += item.Length();
  return length;
}

// Each item gives one character except text, which is copied as it is, and zero-length markers,
// which give none. A line break gives "\v" and any other break "\f". So a paragraph of "ab", a tab
// and a picture reads "ab\t\x01".
std::string Paragraph::Text() const {
  std::string text;
  for (const Inline& item : content) {
    switch (item.kind) {
      case InlineKind::Text: text += item.text; break;
      case InlineKind::Tab: text += '\t'; break;
      case InlineKind::Break: text += item.break_type == BreakType::Line ? '\v' : '\f'; break;
      default:
        if (!item.zero_length) text += '\x01';
    }
  }
  return text;
}

// Walks the running offset `at` item by item. A boundary that already exists returns that item's
// index unchanged. Only a text item can hold the offset strictly inside it, since other items are
// 0 or 1 long. Example: items "abc","de" and offset 4 split "de" into "d","e" and return 2. An
// offset at or past the end returns content.size().
size_t SplitRunAt(Paragraph& p, size_t offset) {
  size_t at = 0;
  for (size_t i = 0; i < p.content.size(); ++i) {
    // Also catches zero-length items that sit at the offset, so the split lands before them.
    if (offset == at) return i;
    const size_t length = p.content[i].Length();
    if (offset < at + length) {
      // The tail copies kind, props and object from the head, so both halves keep the same run
      // properties.
      Inline tail = p.content[i];
      tail.text = p.content[i].text.substr(offset - at);
      p.content[i].text.resize(offset - at);
      p.content.insert(p.content.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(tail));
      return i + 1;
    }
    at += length;
  }
  return p.content.size();
}

Story::Story(Document& document, Cell* cell) : document_(document), cell_(cell) {}
Story::~Story() = default;

// Searches from the end because new blocks are mostly appended. Compares pointers only; a RawBlock
// never matches.
size_t Story::IndexOf(const Paragraph* paragraph) const {
  for (size_t i = blocks_.size(); i-- > 0;)
    if (AsParagraph(blocks_[i]) == paragraph) return i;
  return npos;
}

size_t Story::IndexOf(const Table* table) const {
  for (size_t i = blocks_.size(); i-- > 0;)
    if (AsTable(blocks_[i]) == table) return i;
  return npos;
}

// An index past the end is clamped, so npos or blocks_.size() appends. The story owns the new
// paragraph through its unique_ptr, and the raw pointer returned stays valid while the block
// remains.
Paragraph* Story::InsertParagraph(size_t index) {
  auto paragraph = std::make_unique<Paragraph>(this);
  Paragraph* made = paragraph.get();
  // Made in place: a temporary variant here trips GCC 12's uninitialised
  // warning in release builds.
  blocks_.emplace(blocks_.begin() + static_cast<std::ptrdiff_t>(std::min(index, blocks_.size())),
                  std::in_place_index<0>, std::move(paragraph));
  return made;
}

Paragraph* Story::FirstParagraph() const { return FirstParagraphFrom(*this, 0); }

Paragraph* Story::LastParagraph() const {
  for (size_t i = blocks_.size(); i-- > 0;)
    if (Paragraph* p = AsParagraph(blocks_[i])) return p;
  return nullptr;
}

// Raw blocks are skipped. A table yields the first paragraph of the first cell, in row order, that
// has one. Cell stories recurse through FirstParagraph, so nested tables are entered as well.
Paragraph* FirstParagraphFrom(const Story& story, size_t index) {
  for (size_t i = index; i < story.blocks().size(); ++i) {
    if (Paragraph* p = AsParagraph(story.blocks()[i])) return p;
    if (Table* t = AsTable(story.blocks()[i])) {
      for (const auto& row : t->rows())
        for (const auto& cell : row->cells())
          if (Paragraph* p = cell->content().FirstParagraph()) return p;
    }
  }
  return nullptr;
}

namespace {

// The indices leading from the body to the paragraph: block index, then
// for each enclosing table its row and cell before the block index inside.
std::vector<size_t> PathOf(const Paragraph* paragraph) {
  std::vector<size_t> reversed;
  // `item` is typed by `is_table`: the paragraph on the first step, then each enclosing table,
  // looked up in the story that holds it.
  const Story* story = paragraph->story();
  const void* item = paragraph;
  bool is_table = false;
  while (story) {
    reversed.push_back(is_table ? story->IndexOf(static_cast<const Table*>(item))
                                : story->IndexOf(static_cast<const Paragraph*>(item)));
    Cell* cell = story->cell();
    // A null cell means the body has been reached, which ends the climb.
    if (!cell) break;
    Row* row = cell->row();
    Table* table = row->table();
    const auto& cells = row->cells();
    // The cell's index is 0-based, while RowNumber is 1-based. Both are only compared, never used
    // as offsets.
    reversed.push_back(static_cast<size_t>(
        std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.get() == cell; }) - cells.begin()));
    reversed.push_back(static_cast<size_t>(table->RowNumber(row)));
    item = table;
    is_table = true;
    story = table->story();
  }
  // Entries were pushed innermost first, so reversing gives body-first order. Example: a paragraph
  // at block 0 of row 2, cell 1 of a table at body block 3 gives {3, 2, 1, 0}.
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

int Compare(const Position& a, const Position& b) {
  // Offsets are compared only within one paragraph. Across paragraphs, the offsets play no part.
  if (a.paragraph == b.paragraph) return a.offset < b.offset ? -1 : a.offset > b.offset ? 1 : 0;
  const std::vector<size_t> pa = PathOf(a.paragraph);
  const std::vector<size_t> pb = PathOf(b.paragraph);
  // The vectors compare lexicographically. A paragraph before a table sorts first by its lower
  // block index, and a shorter path that is a prefix sorts before a longer one.
  if (pa < pb) return -1;
  if (pb < pa) return 1;
  return 0;
}

}  // namespace tabulyx::office::wordprocessing
