// A Word document (Document): its body, styles, bookmarks, selection and
// section, and the parts of the template it was made from that the engine
// keeps as they were (headers and footers, pictures, numbering, settings,
// theme, ...), written back with the body when the document is saved
// (docx_writer.h).
//
// The editing operations keep every anchor in place the way Word keeps
// them: bookmarks and the selection move with the text around them; text
// put where an anchor stands goes after that anchor, so a bookmark that
// marks an insertion point stays before what is written at it.
//
//   Document doc;                                  // a blank document
//   doc.selection().TypeText("Total");
//   doc.AddBookmark("Export", doc.selection().range());
//   SaveDocx(doc, u"/out/report.docx", true);
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/package/relationships.h"
#include "platform/office/wordprocessing/story.h"
#include "platform/office/wordprocessing/styles.h"
#include "platform/office/wordprocessing/table.h"

namespace tabulyx::office::wordprocessing {

class Selection;

struct Bookmark {
  std::string name;
  Span span;
};

// The page of the document's (last) section, in twips.
struct PageLayout {
  int width = 11906;   // A4
  int height = 16838;
  int left = 1800;
  int right = 1800;
  int top = 1440;
  int bottom = 1440;
  int TextWidth() const { return width > left + right ? width - left - right : 1440; }
};

// A part of the template kept as it was, with its relationships.
struct KeptPart {
  std::string name;          // "/word/header1.xml"
  std::string content_type;
  std::string bytes;
  std::vector<package::Relationship> relationships;
};

// What the writer needs of the package the document came from.
struct DocumentPackage {
  // Relationships of the main part other than the styles (ids kept: the
  // template's mark-up refers to them).
  std::vector<package::Relationship> relationships;
  std::vector<KeptPart> parts;                 // reachable from the main part
  std::string styles_part = "/word/styles.xml";
  std::string styles_relationship_id;          // the template's, or empty: a new one
  // Namespace declarations and mc:Ignorable of the template's w:document.
  std::vector<std::pair<std::string, std::string>> namespaces;
  std::string ignorable;
  // The body's own section properties (w:sectPr), as the template had them;
  // empty: the engine's A4 section.
  std::string section_xml;
  // Ids the template's mark-up already uses, so new ones start above them.
  int max_bookmark_id = -1;
  int max_drawing_id = 0;
};

class Document {
 public:
  // A blank document: "Normal" as its only style, one empty paragraph, an
  // A4 section.
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Story& body() { return *body_; }
  const Story& body() const { return *body_; }
  StyleSheet& styles() { return styles_; }
  const StyleSheet& styles() const { return styles_; }
  Selection& selection() { return *selection_; }
  const Selection& selection() const { return *selection_; }
  PageLayout& page() { return page_; }
  const PageLayout& page() const { return page_; }
  DocumentPackage& package() { return package_; }
  const DocumentPackage& package() const { return package_; }

  // How Table.Cell numbers cells after a vertical merge (set by the
  // application that made the document).
  MergedCellNumbering merged_cell_numbering = MergedCellNumbering::Counted;
  // Whether embedded Excel charts can be made (AddOLEObject); set by the
  // application that made the document.
  bool charts_available = true;

  // --- Bookmarks ---
  // Names as Word takes them: 1 to 40 characters, a letter first (an
  // underscore for the hidden ones Word makes), then letters, digits and
  // underscores. Letter case is ignored when looking them up.
  bool BookmarkExists(std::string_view name) const;
  const Bookmark* FindBookmark(std::string_view name) const;
  // Bookmarks.Add: a bookmark of that name already there moves to `span`.
  Status AddBookmark(std::string_view name, const Span& span);
  Status DeleteBookmark(std::string_view name);
  const std::vector<Bookmark>& bookmarks() const { return bookmarks_; }

  // --- Editing, keeping anchors in place ---
  // Inserts text (no control characters) with the run properties `props`;
  // returns the position after it.
  Position InsertText(const Position& at, std::string_view utf8, const PropertyList& props);
  // Inserts one inline item; returns the position after it.
  Position InsertInline(const Position& at, Inline item);
  // Ends the paragraph at `at`: what follows moves to a new paragraph after
  // it, with the same properties (the style's following style when `at` is
  // the end). Returns the start of the new paragraph.
  Position SplitParagraph(const Position& at);
  // Removes the mark of `first`: the next block, when it is a paragraph,
  // joins it. Returns where they meet; `first`'s end when nothing joined.
  Position JoinWithNext(Paragraph* first);
  // Removes what lies between the two positions of one story (paragraphs
  // in between and tables among them too). Refused across stories.
  Status Delete(const Span& span, Position* at = nullptr);

  // Tables.Add at a range (its content replaced first): before the
  // paragraph when the range starts it, else the paragraph is split there
  // and the table goes between the halves. Cells share the text width (the
  // page's, or the cell's the range lies in).
  Status AddTable(const Span& range, int rows, int columns, Table** table);
  // Table.Delete. Anchors in it go to the start of the paragraph after it
  // (one is made when none follows). Returns that position.
  Position DeleteTable(Table* table);
  // Rows(row).ConvertToText: the row's cells become paragraphs, the cells
  // of a line joined by `separator`; the table splits around them (and is
  // gone when that was its only row). The converted text's span.
  Status ConvertRowToText(Table* table, int row, char separator, Span* converted);

  // Removes an inline picture, chart or field from wherever it stands.
  Status DeleteInlineObject(const InlineObject* object);

  // The whole of the story holding `inside` (the body when null).
  Span WholeStory(const Paragraph* inside = nullptr) const;

  // Every position the document keeps up to date (bookmarks, the
  // selection), for the editing operations.
  void ForEachAnchor(const std::function<void(Position&)>& visit);

 private:
  friend class Table;
  // Moves the paragraph `paragraph` (owned by a block of some story) into
  // `story`; its anchors stay on it.
  static void Adopt(Paragraph& paragraph, Story* story);
  std::vector<Bookmark>::iterator FindBookmarkIt(std::string_view name);
  Status DeleteWithin(Paragraph* paragraph, size_t from, size_t to);

  std::unique_ptr<Story> body_;
  StyleSheet styles_;
  std::unique_ptr<Selection> selection_;
  std::vector<Bookmark> bookmarks_;
  PageLayout page_;
  DocumentPackage package_;
};

// Word's checks of a bookmark name; empty when `name` is valid, otherwise
// why not.
std::string BookmarkNameProblem(std::string_view name);

// The paragraph after / before `paragraph` in reading order (into and out
// of table cells); null at the end / start of the body.
Paragraph* NextParagraph(const Paragraph* paragraph);
Paragraph* PreviousParagraph(const Paragraph* paragraph);

}  // namespace tabulyx::office::wordprocessing
