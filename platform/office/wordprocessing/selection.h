// The selection of a document's window (Selection): a span that moves,
// grows and is typed over as Word's selection is, and the formatting
// commands a renderer gives through it.
//
// Lines are paragraphs here: the engine lays no text out, so "the end of
// the line" is the end of the paragraph, and moving down a line leaves the
// paragraph (in a table cell's last paragraph: for the cell below).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/story.h"
#include "platform/office/wordprocessing/table.h"

namespace tabulyx::office::wordprocessing {

// WdUnits.
enum class Unit { Character = 1, Word = 2, Paragraph = 4, Line = 5, Story = 6, Row = 10, Cell = 12 };
// WdMovementType.
enum class Movement { Move = 0, Extend = 1 };

// Word's automatic colour (wdColorAutomatic).
inline constexpr std::int32_t kColorAutomatic = -16777216;

// What Selection.Font changes; the parts left empty stay as they are.
struct FontChange {
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  // A Word colour: 0xBBGGRR as Font.Color takes it (255 is red), or
  // kColorAutomatic.
  std::optional<std::int32_t> color;
  std::optional<double> size;   // points
  std::optional<std::string> name;
};

// wdAlignParagraphLeft 0, Center 1, Right 2, Justify 3.
enum class Alignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

class Selection {
 public:
  explicit Selection(Document& document) : document_(document) {}

  const Span& range() const { return span_; }
  bool collapsed() const { return span_.collapsed(); }
  // Range.Select, Bookmark.Select: the selection becomes `span`.
  void Select(const Span& span);
  // Collapse: to the start, or to the end.
  void Collapse(bool to_end = false);

  // The cell / table the start of the selection lies in; null outside.
  Cell* cell() const;
  Table* table() const;
  bool InTable() const { return cell() != nullptr; }
  // The selected text as Range.Text gives it (paragraph marks as "\r").
  std::string Text() const;

  // --- Moving (each returns how many units it moved) ---
  // Without Extend a selection that is not collapsed first collapses to
  // its end (right, down) or start (left, up); for right and left that
  // counts as a move. Right and left move by characters whatever the unit;
  // down and up by lines or paragraphs.
  int MoveRight(Unit unit = Unit::Character, int count = 1, Movement movement = Movement::Move);
  int MoveLeft(Unit unit = Unit::Character, int count = 1, Movement movement = Movement::Move);
  int MoveDown(Unit unit = Unit::Line, int count = 1, Movement movement = Movement::Move);
  int MoveUp(Unit unit = Unit::Line, int count = 1, Movement movement = Movement::Move);
  // To the start / end of the line (paragraph), of the story or of the
  // cell's row.
  int HomeKey(Unit unit = Unit::Line, Movement movement = Movement::Move);
  int EndKey(Unit unit = Unit::Line, Movement movement = Movement::Move);
  // The whole story the selection is in.
  void WholeStory();

  // --- Typing (what is selected is replaced) ---
  // "\r" and "\n" end paragraphs, "\t" is a tab, "\v" a line break, "\f" a
  // page break; the text takes the formatting set on the collapsed
  // selection (Font) since it last moved.
  Status TypeText(std::string_view utf8);
  Status TypeParagraph();
  // Deletes the selection, or the character before it; at the start of a
  // paragraph, joins it to the paragraph before (nothing after a table).
  Status TypeBackspace();
  // InsertBreak: a page break (wdPageBreak 7) ends the paragraph after it;
  // a line break stays in the line.
  Status InsertBreak(BreakType type = BreakType::Page);

  // --- Formatting ---
  // Selection.Style: a paragraph style goes to the selected paragraphs, a
  // character style to the selected text. Refused for a name the document
  // has no style of.
  Status SetStyle(std::string_view name);
  // Selection.Font: on the selected text, or on what is typed next when
  // the selection is collapsed.
  Status ApplyFont(const FontChange& change);
  // ParagraphFormat.CharacterUnitLeftIndent, Alignment.
  Status SetCharacterUnitLeftIndent(double characters);
  Status SetAlignment(Alignment alignment);
  // Selection.Orientation of the selected table cells; refused outside a table.
  Status SetOrientation(TextOrientation orientation);

  // Selection.Cells.Merge: the cells from the start's to the end's.
  Status MergeCells();

  // PasteSpecial with the HTML data type, and Paste: the clipboard's
  // "HTML Format" as formatted text (each line of the mark-up a line break
  // in the paragraph). Refused when the clipboard holds no HTML.
  Status PasteHtml();

 private:
  friend class Document;
  // The end that moves when the selection is extended.
  Position& Active() { return start_active_ ? span_.start : span_.end; }
  void Order();
  void Moved() { pending_.reset(); }
  Status DeleteSelected(Position* at);

  Document& document_;
  Span span_;
  bool start_active_ = false;
  // Formatting set on a collapsed selection, for the text typed next.
  std::optional<PropertyList> pending_;
};

// Run properties for a font change, added to `props`.
void ApplyFontChange(PropertyList& props, const FontChange& change);

}  // namespace tabulyx::office::wordprocessing
