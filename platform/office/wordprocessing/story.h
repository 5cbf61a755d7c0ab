// The text of a document as Word keeps it: stories (the body, each table
// cell) made of blocks (paragraphs, tables, and blocks a template brought
// that the engine keeps as they were), paragraphs made of inline content
// (text with its run properties, tabs, breaks, pictures, charts, fields).
//
// A place in the text is a Position: a paragraph and an offset into it,
// counted in the paragraph's units (a byte of UTF-8 text, one for each tab,
// break or object). A Span runs from one position to another in reading
// order, like Word's Range.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/office/wordprocessing/property_list.h"

namespace tabulyx::office::wordprocessing {

class Document;
class Story;
class Table;
class Cell;

enum class InlineKind : std::uint8_t {
  Text,             // `text`, UTF-8
  Tab,
  Break,            // `break_type`
  Raw,              // mark-up a template brought, kept as it was (`text`)
  Picture,          // `object`: a Picture (inline_shapes.h)
  Chart,            // `object`: an InlineChart
  TableOfContents,  // `object`: a TableOfContents field (table_of_contents.h)
};

// Word's break kinds (wdPageBreak 7, wdLineBreak 6, wdColumnBreak 8).
enum class BreakType : std::uint8_t { Line, Page, Column };

// What a picture, chart or field inline holds.
class InlineObject {
 public:
  virtual ~InlineObject() = default;
};

struct Inline {
  InlineKind kind = InlineKind::Text;
  BreakType break_type = BreakType::Line;
  bool zero_length = false;  // a Raw marker that takes no place (an unpaired bookmark end, say)
  PropertyList props;        // run properties (w:rPr)
  std::string text;
  std::shared_ptr<InlineObject> object;

  size_t Length() const {
    if (kind == InlineKind::Text) return text.size();
    return zero_length ? 0 : 1;
  }
};

class Paragraph {
 public:
  explicit Paragraph(Story* story) : story_(story) {}

  Story* story() const { return story_; }
  // The style: an index into the document's styles; -1 for the default
  // paragraph style.
  int style = -1;
  PropertyList props;  // paragraph properties other than the style (w:pPr)
  std::vector<Inline> content;

  size_t Length() const;
  // The text as Word's Range.Text shows it: tabs as "\t", line breaks as
  // "\v", page breaks as "\f", objects as "\x01"; without the paragraph mark.
  std::string Text() const;

 private:
  friend class Story;
  friend class Document;
  Story* story_;
};

// A block a template brought that the engine does not edit (a table, a
// content control, ...): written back as it was.
struct RawBlock {
  std::string xml;
};

using Block = std::variant<std::unique_ptr<Paragraph>, std::unique_ptr<Table>, RawBlock>;

inline Paragraph* AsParagraph(const Block& block) {
  auto* p = std::get_if<std::unique_ptr<Paragraph>>(&block);
  return p ? p->get() : nullptr;
}
inline Table* AsTable(const Block& block) {
  auto* t = std::get_if<std::unique_ptr<Table>>(&block);
  return t ? t->get() : nullptr;
}

// The body or the content of a table cell.
class Story {
 public:
  Story(Document& document, Cell* cell);
  ~Story();
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  Document& document() const { return document_; }
  // The cell this story is the content of; null for the body.
  Cell* cell() const { return cell_; }

  std::vector<Block>& blocks() { return blocks_; }
  const std::vector<Block>& blocks() const { return blocks_; }

  // The index of a paragraph or table of this story. Searched from the end,
  // where a renderer writes. npos when it is not here.
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t IndexOf(const Paragraph* paragraph) const;
  size_t IndexOf(const Table* table) const;

  // A new empty paragraph at `index`.
  Paragraph* InsertParagraph(size_t index);
  // The first and last paragraph of the story (a story always ends in one
  // once the engine has edited it; null for an empty story).
  Paragraph* FirstParagraph() const;
  Paragraph* LastParagraph() const;

 private:
  Document& document_;
  Cell* cell_;
  std::vector<Block> blocks_;
};

struct Position {
  Paragraph* paragraph = nullptr;
  size_t offset = 0;

  bool valid() const { return paragraph != nullptr; }
  friend bool operator==(const Position&, const Position&) = default;
};

struct Span {
  Position start;
  Position end;

  bool collapsed() const { return start == end; }
  static Span At(Position p) { return {p, p}; }
  friend bool operator==(const Span&, const Span&) = default;
};

// Makes an item boundary at `offset` of the paragraph (splitting a text
// run there; offsets do not change) and returns the index of the first
// item at or after it.
size_t SplitRunAt(Paragraph& paragraph, size_t offset);

// Reading order of two positions of one document: negative, 0 or positive.
int Compare(const Position& a, const Position& b);

// The first paragraph at or after block `index` of `story`, entering
// tables (their first cell); null when there is none.
Paragraph* FirstParagraphFrom(const Story& story, size_t index);

}  // namespace tabulyx::office::wordprocessing
