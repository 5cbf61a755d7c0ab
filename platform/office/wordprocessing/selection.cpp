/*
 * Carries out caret movement, typing, formatting and HTML paste for a document's selection on top
 * of Document's paragraphs and inline items. A Position is a paragraph and a byte offset. Moves
 * step over whole UTF-8 characters, and over a non-text inline item as a whole. span_ is kept with
 * start before end by Order, and start_active_ records which end an Extend moves. Each movement
 * method calls Moved, which drops pending_, so font or character-style settings made on a
 * collapsed selection reach only text typed before the next move. Editing commands first delete
 * the selection through DeleteSelected, then insert through Document and collapse the span at the
 * position Document returns.
 */
#include "platform/office/wordprocessing/selection.h"

#include <cmath>
#include <cstdio>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"
#include "platform/office/richtext/html_rich_text.h"
#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Byte count of a UTF-8 sequence, taken from its lead byte; for example 0xE4 gives 3. A stray
// continuation byte or an invalid lead counts as 1, so the caret still advances.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The offset one character after / before `offset` in the paragraph.
size_t NextOffset(const Paragraph& p, size_t offset) {
  // Walks the items, adding up their lengths. For example, with items "ab" and a tab, offset 2
  // falls in the tab and gives 3. At or past the paragraph's end the result is its total length.
  size_t at = 0;
  for (const Inline& item : p.content) {
    const size_t length = item.Length();
    if (offset < at + length) {
      if (item.kind != InlineKind::Text) return at + length;
      return offset + Utf8Length(static_cast<unsigned char>(item.text[offset - at]));
    }
    at += length;
  }
  return at;
}

// The range (at, at+length] gives a boundary offset to the item before it. The loop then backs
// over 10xxxxxx continuation bytes. For "aé" (61 C3 A9), offset 3 gives 1.
size_t PreviousOffset(const Paragraph& p, size_t offset) {
  size_t at = 0;
  for (const Inline& item : p.content) {
    const size_t length = item.Length();
    if (offset <= at + length && offset > at) {
      if (item.kind != InlineKind::Text) return at;
      size_t back = offset - at - 1;
      while (back > 0 && (static_cast<unsigned char>(item.text[back]) & 0xC0) == 0x80) --back;
      return at + back;
    }
    at += length;
  }
  return 0;
}

// The paragraphs the span touches, in reading order. A span that ends at
// the start of a paragraph with text leaves that one out, as Word does; an
// empty last paragraph (a selected cell's, say) is in.
std::vector<Paragraph*> ParagraphsIn(const Span& span) {
  std::vector<Paragraph*> paragraphs;
  for (Paragraph* p = span.start.paragraph; p; p = NextParagraph(p)) {
    if (p == span.end.paragraph) {
      // The end paragraph is kept when the span ends inside it, when it is also the start
      // paragraph, or when it is empty.
      if (span.end.offset > 0 || p == span.start.paragraph || p->Length() == 0) paragraphs.push_back(p);
      break;
    }
    paragraphs.push_back(p);
  }
  return paragraphs;
}

// Word colours are 0xBBGGRR, and the XML wants RRGGBB, so the bytes are printed low byte first:
// 255 gives "FF0000". Every negative value, automatic included, becomes "auto".
std::string ColorText(std::int32_t word_color) {
  if (word_color == kColorAutomatic || word_color < 0) return "auto";
  const auto bgr = static_cast<std::uint32_t>(word_color);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  return hex;
}

// w:sz counts half-points, rounded: 10.5 pt gives "21".
std::string HalfPoints(double points) { return std::to_string(static_cast<long>(std::lround(points * 2))); }

// The run properties a pasted run's font gives.
void ApplyRunFont(PropertyList& props, const RunFont& font) {
  // Only properties that are on are put in the change; the rest stay empty, so the pasted run
  // keeps whatever the base list gives for them.
  FontChange change;
  if (font.bold) change.bold = true;
  if (font.italic) change.italic = true;
  if (font.underline) change.underline = true;
  if (font.strike) change.strike = true;
  if (!font.name.empty()) change.name = com::Narrow(font.name);
  if (font.size > 0) change.size = font.size;
  if (font.color) {
    // Swaps the low and high bytes into the 0xBBGGRR form that ColorText reads; 0x112233 becomes
    // 0x332211.
    const std::uint32_t rgb = *font.color;
    change.color = static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  }
  ApplyFontChange(props, change);
  if (font.position != TextPosition::Baseline)
    props.Set("vertAlign", ValueElement("vertAlign", font.position == TextPosition::Superscript ? "superscript" : "subscript"));
}

// Text without the control characters a run cannot hold.
std::string Printable(std::u16string_view text) {
  // Every UTF-16 unit below 0x20, tab and newline included, becomes a space before conversion to
  // UTF-8.
  std::u16string clean(text);
  for (char16_t& c : clean)
    if (c < 0x20) c = u' ';
  return com::Narrow(clean);
}

}  // namespace

// Each field that is present replaces its element by name, and empty fields leave theirs alone.
// Underline off writes "none", a size of zero or less is ignored, and the font name fills all
// three rFonts attributes.
void ApplyFontChange(PropertyList& props, const FontChange& change) {
  if (change.bold) props.Set("b", ToggleElement("b", *change.bold));
  if (change.italic) props.Set("i", ToggleElement("i", *change.italic));
  if (change.underline) props.Set("u", ValueElement("u", *change.underline ? "single" : "none"));
  if (change.strike) props.Set("strike", ToggleElement("strike", *change.strike));
  if (change.color) props.Set("color", ValueElement("color", ColorText(*change.color)));
  if (change.size && *change.size > 0) props.Set("sz", ValueElement("sz", HalfPoints(*change.size)));
  if (change.name) {
    std::string fonts = "<w:rFonts w:ascii=\"";
    AppendAttributeText(fonts, *change.name);
    fonts += "\" w:hAnsi=\"";
    AppendAttributeText(fonts, *change.name);
    fonts += "\" w:cs=\"";
    AppendAttributeText(fonts, *change.name);
    fonts += "\"/>";
    props.Set("rFonts", std::move(fonts));
  }
}

// Starting with the end active lets Order flip start_active_ when `span` comes reversed, so the
// end the caller gave last becomes the start and is the one an Extend moves.
void Selection::Select(const Span& span) {
  span_ = span;
  start_active_ = false;
  Order();
  Moved();
}

void Selection::Order() {
  // Positions that are not valid cannot be compared, so such a span is left as it is.
  if (span_.start.valid() && span_.end.valid() && Compare(span_.end, span_.start) < 0) {
    std::swap(span_.start, span_.end);
    start_active_ = !start_active_;
  }
}

void Selection::Collapse(bool to_end) {
  if (to_end) span_.start = span_.end;
  else span_.end = span_.start;
  start_active_ = false;
  Moved();
}

Cell* Selection::cell() const { return CellOf(span_.start.paragraph); }

Table* Selection::table() const {
  Cell* c = cell();
  return c ? c->row()->table() : nullptr;
}

// Paragraphs are joined with "\r", and each one is cut to the span's offsets at its first and
// last.
std::string Selection::Text() const {
  std::string text;
  const std::vector<Paragraph*> paragraphs = ParagraphsIn(span_);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const std::string whole = paragraphs[i]->Text();
    const size_t from = paragraphs[i] == span_.start.paragraph ? span_.start.offset : 0;
    const size_t to = paragraphs[i] == span_.end.paragraph ? span_.end.offset : whole.size();
    if (i > 0) text += '\r';
    if (to > from) text += whole.substr(from, to - from);
  }
  // A span that ends at offset 0 of a paragraph with text leaves that paragraph out but covers the
  // previous paragraph's mark. From ("ab", 0) to (next, 0) gives "ab\r".
  if (!paragraphs.empty() && paragraphs.back() != span_.end.paragraph) text += '\r';
  return text;
}

// `unit` is ignored: the method always steps by characters. Collapsing a non-collapsed selection
// uses up one of the `count` steps.
int Selection::MoveRight(Unit unit, int count, Movement movement) {
  int moved = 0;
  if (movement == Movement::Move && !collapsed()) {
    Collapse(true);
    ++moved;
    --count;
  }
  for (; count > 0; --count) {
    // Extend moves the active end; Move moves the end and copies it to the start afterwards.
    Position& p = movement == Movement::Extend ? Active() : span_.end;
    if (p.offset < p.paragraph->Length()) {
      p.offset = NextOffset(*p.paragraph, p.offset);
    } else if (Paragraph* next = NextParagraph(p.paragraph)) {
      // At a paragraph's end the caret goes to the start of the next paragraph. After the last
      // paragraph the loop stops, so the result can be less than `count`.
      p = {next, 0};
    } else {
      break;
    }
    ++moved;
  }
  if (movement == Movement::Move) span_.start = span_.end;
  else Order();
  Moved();
  (void)unit;
  return moved;
}

int Selection::MoveLeft(Unit unit, int count, Movement movement) {
  int moved = 0;
  if (movement == Movement::Move && !collapsed()) {
    Collapse(false);
    ++moved;
    --count;
  }
  // Extending left from a collapsed caret moves the start, so Order does not need to swap the
  // ends.
  if (movement == Movement::Extend && !start_active_ && collapsed()) start_active_ = true;
  for (; count > 0; --count) {
    Position& p = movement == Movement::Extend ? Active() : span_.start;
    if (p.offset > 0) {
      p.offset = PreviousOffset(*p.paragraph, p.offset);
    } else if (Paragraph* previous = PreviousParagraph(p.paragraph)) {
      // From a paragraph's start the caret goes to the end of the previous paragraph.
      p = {previous, previous->Length()};
    } else {
      break;
    }
    ++moved;
  }
  if (movement == Movement::Move) span_.end = span_.start;
  else Order();
  Moved();
  (void)unit;
  return moved;
}

namespace {

// One line (paragraph) down from `p`; in a cell's last paragraph, the cell
// below in the same grid column (past cells continuing a merge), after the
// last row what follows the table.
std::optional<Position> LineDown(const Position& p, Unit unit) {
  // Only Unit::Line in a cell's last paragraph leaves for the cell below. A missing grid cell
  // stops the search, and the caret then goes to what follows the table in its story.
  // Unit::Paragraph just goes to the next paragraph.
  Cell* cell = CellOf(p.paragraph);
  if (unit == Unit::Line && cell && p.paragraph == cell->content().LastParagraph()) {
    Table* table = cell->row()->table();
    const int column = cell->GridColumn();
    for (int row = table->RowNumber(cell->row()) + 1; row <= table->RowCount(); ++row) {
      Cell* below = table->CellAtGrid(row, column);
      if (!below) break;
      if (below->vertical_merge == VerticalMerge::Continue) continue;
      if (Paragraph* first = below->content().FirstParagraph()) return Position{first, 0};
    }
    const Story* story = table->story();
    // Returns empty when the table is the story's last block with no paragraph after it, and the
    // caret stays.
    if (Paragraph* after = FirstParagraphFrom(*story, story->IndexOf(table) + 1)) return Position{after, 0};
    return std::nullopt;
  }
  if (Paragraph* next = NextParagraph(p.paragraph)) return Position{next, 0};
  return std::nullopt;
}

std::optional<Position> LineUp(const Position& p, Unit unit) {
  Cell* cell = CellOf(p.paragraph);
  if (unit == Unit::Line && cell && p.paragraph == cell->content().FirstParagraph()) {
    Table* table = cell->row()->table();
    const int column = cell->GridColumn();
    for (int row = table->RowNumber(cell->row()) - 1; row >= 1; --row) {
      Cell* above = table->CellAtGrid(row, column);
      if (!above) break;
      if (above->vertical_merge == VerticalMerge::Continue) continue;
      if (Paragraph* first = above->content().FirstParagraph()) return Position{first, 0};
    }
    // The paragraph before the table is found through the first cell's first paragraph.
    if (Paragraph* before = PreviousParagraph(table->rows().front()->cells().front()->content().FirstParagraph()))
      return Position{before, 0};
    return std::nullopt;
  }
  // With Unit::Paragraph, the first step up goes to the start of the current paragraph, and only a
  // later step leaves it.
  if (unit == Unit::Paragraph && p.offset > 0) return Position{p.paragraph, 0};
  if (Paragraph* previous = PreviousParagraph(p.paragraph)) return Position{previous, 0};
  return std::nullopt;
}

}  // namespace

int Selection::MoveDown(Unit unit, int count, Movement movement) {
  // Unlike MoveRight, collapsing here does not count as a move.
  if (movement == Movement::Move && !collapsed()) Collapse(true);
  int moved = 0;
  for (; count > 0; --count) {
    Position& p = movement == Movement::Extend ? Active() : span_.end;
    std::optional<Position> next = LineDown(p, unit);
    if (!next) break;
    p = *next;
    ++moved;
  }
  if (movement == Movement::Move) span_.start = span_.end;
  else Order();
  Moved();
  return moved;
}

int Selection::MoveUp(Unit unit, int count, Movement movement) {
  if (movement == Movement::Move && !collapsed()) Collapse(false);
  if (movement == Movement::Extend && collapsed()) start_active_ = true;
  int moved = 0;
  for (; count > 0; --count) {
    Position& p = movement == Movement::Extend ? Active() : span_.start;
    std::optional<Position> previous = LineUp(p, unit);
    if (!previous) break;
    p = *previous;
    ++moved;
  }
  if (movement == Movement::Move) span_.end = span_.start;
  else Order();
  Moved();
  return moved;
}

// Returns 1 when the moved end changed and 0 when it was already there. Every unit but Story, Row
// included, goes to the paragraph's start.
int Selection::HomeKey(Unit unit, Movement movement) {
  if (movement == Movement::Extend && collapsed()) start_active_ = true;
  Position& p = movement == Movement::Extend ? Active() : span_.start;
  const Position before = p;
  if (unit == Unit::Story) p = document_.WholeStory(p.paragraph).start;
  else p.offset = 0;
  if (movement == Movement::Move) span_.end = span_.start;
  else Order();
  Moved();
  return p == before ? 0 : 1;
}

int Selection::EndKey(Unit unit, Movement movement) {
  Position& p = movement == Movement::Extend ? Active() : span_.end;
  const Position before = p;
  if (unit == Unit::Story) p = document_.WholeStory(p.paragraph).end;
  else p.offset = p.paragraph->Length();
  if (movement == Movement::Move) span_.start = span_.end;
  else Order();
  Moved();
  return p == before ? 0 : 1;
}

// Goes through Select, so the end is active and pending formatting is dropped.
void Selection::WholeStory() { Select(document_.WholeStory(span_.start.paragraph)); }

// A collapsed selection hands back its start without touching the document. Otherwise
// Document::Delete reports where the text closed up, and the span collapses there.
Status Selection::DeleteSelected(Position* at) {
  if (!span_.start.valid()) return Status::Failure(com::E_FAIL, "The selection is nowhere in the document");
  if (collapsed()) {
    *at = span_.start;
    return {};
  }
  TABULYX_RETURN_IF_FAILED(document_.Delete(span_, at));
  span_ = Span::At(*at);
  return {};
}

Status Selection::TypeText(std::string_view utf8) {
  Position at;
  TABULYX_RETURN_IF_FAILED(DeleteSelected(&at));
  // The pending formatting is copied once and given to every piece and item this call inserts.
  const PropertyList props = pending_ ? *pending_ : PropertyList{};
  size_t start = 0;
  // Inserts bytes [start, end) as one text piece and moves `at` past it.
  auto flush = [&](size_t end) {
    if (end > start) at = document_.InsertText(at, utf8.substr(start, end - start), props);
  };
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // UTF-8 multibyte sequences use only bytes of 0x80 and above, so the text is never split
    // inside a character.
    if (static_cast<unsigned char>(c) >= 0x20) continue;
    flush(i);
    start = i + 1;
    if (c == '\r' || c == '\n') {
      // "\r\n" ends one paragraph, not two. For "a\r\nb", "a" is inserted, i skips the '\n', the
      // paragraph splits, and "b" is inserted by the final flush.
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') start = ++i + 1;
      at = document_.SplitParagraph(at);
    } else if (c == '\t' || c == '\v' || c == '\f') {
      Inline item;
      item.kind = c == '\t' ? InlineKind::Tab : InlineKind::Break;
      item.break_type = c == '\f' ? BreakType::Page : BreakType::Line;
      item.props = props;
      at = document_.InsertInline(at, std::move(item));
      // A page break ends its paragraph, and the break stays at the end of the first part.
      if (c == '\f') at = document_.SplitParagraph(at);
    }
  }
  flush(utf8.size());
  span_ = Span::At(at);
  return {};
}

Status Selection::TypeParagraph() {
  Position at;
  TABULYX_RETURN_IF_FAILED(DeleteSelected(&at));
  span_ = Span::At(document_.SplitParagraph(at));
  return {};
}

Status Selection::TypeBackspace() {
  if (!collapsed()) {
    Position at;
    return DeleteSelected(&at);
  }
  const Position p = span_.start;
  // Deletes one UTF-8 character, or one whole non-text item.
  if (p.offset > 0) return document_.Delete({{p.paragraph, PreviousOffset(*p.paragraph, p.offset)}, p});
  Story* story = p.paragraph->story();
  const size_t index = story->IndexOf(p.paragraph);
  // The story's first block, or a paragraph the story does not hold, has nothing before it to join
  // to.
  if (index == 0 || index == Story::npos) return {};
  // When the block before is a table, it is not a paragraph and nothing is joined.
  if (Paragraph* previous = AsParagraph(story->blocks()[index - 1])) document_.JoinWithNext(previous);
  return {};
}

Status Selection::InsertBreak(BreakType type) {
  Position at;
  TABULYX_RETURN_IF_FAILED(DeleteSelected(&at));
  Inline item;
  item.kind = InlineKind::Break;
  item.break_type = type;
  at = document_.InsertInline(at, std::move(item));
  // Every break type other than a line break splits the paragraph after the break.
  if (type != BreakType::Line) at = document_.SplitParagraph(at);
  span_ = Span::At(at);
  return {};
}

Status Selection::SetStyle(std::string_view name) {
  StyleSheet& styles = document_.styles();
  const int index = styles.Find(name);
  if (index < 0) return Status::Failure(com::E_INVALIDARG, "The document has no style named \"" + std::string(name) + "\"");
  const Style& style = styles.style(index);
  if (style.type == StyleType::Character) {
    // A character style on a collapsed selection waits in pending_ for the next typed text.
    if (collapsed()) {
      if (!pending_) pending_.emplace();
      pending_->Set("rStyle", ValueElement("rStyle", style.id));
      return {};
    }
    for (Paragraph* p : ParagraphsIn(span_)) {
      const size_t from = p == span_.start.paragraph ? span_.start.offset : 0;
      const size_t to = p == span_.end.paragraph ? span_.end.offset : p->Length();
      // Runs are split at both ends first, so only items a to b-1 take the style and the text
      // outside the span keeps its own.
      const size_t a = SplitRunAt(*p, from), b = SplitRunAt(*p, to);
      for (size_t i = a; i < b; ++i) p->content[i].props.Set("rStyle", ValueElement("rStyle", style.id));
    }
    return {};
  }
  if (style.type != StyleType::Paragraph) {
    return Status::Failure(com::E_INVALIDARG, "\"" + std::string(name) + "\" is not a paragraph or character style");
  }
  // A paragraph style is stored as its index in the style sheet.
  for (Paragraph* p : ParagraphsIn(span_)) p->style = index;
  return {};
}

// Collapsed: the change goes to pending_ for the next typed text. Otherwise each touched run is
// split at the span's ends and changed in place, as SetStyle does.
Status Selection::ApplyFont(const FontChange& change) {
  if (collapsed()) {
    if (!pending_) pending_.emplace();
    ApplyFontChange(*pending_, change);
    return {};
  }
  for (Paragraph* p : ParagraphsIn(span_)) {
    const size_t from = p == span_.start.paragraph ? span_.start.offset : 0;
    const size_t to = p == span_.end.paragraph ? span_.end.offset : p->Length();
    const size_t a = SplitRunAt(*p, from), b = SplitRunAt(*p, to);
    for (size_t i = a; i < b; ++i) ApplyFontChange(p->content[i].props, change);
  }
  return {};
}

Status Selection::SetCharacterUnitLeftIndent(double characters) {
  // A negative count is treated as 0.
  const double chars = std::max(characters, 0.0);
  for (Paragraph* p : ParagraphsIn(span_)) {
    const double font_size = document_.styles().FontSize(p->style >= 0 ? p->style : document_.styles().DefaultParagraphStyle());
    // Twips are the characters times the style's font size in points, times 20. Two characters at
    // 10.5 pt give w:left 420 and w:leftChars 200.
    const long twips = std::lround(chars * font_size * 20);
    p->props.Set("ind", "<w:ind w:left=\"" + std::to_string(twips) + "\" w:leftChars=\"" +
                            std::to_string(std::lround(chars * 100)) + "\"/>");
  }
  return {};
}

Status Selection::SetAlignment(Alignment alignment) {
  static constexpr const char* kValues[] = {"left", "center", "right", "both"};
  // kValues is indexed by the enumerator's value, so the order of the array must match Alignment's
  // 0 to 3.
  for (Paragraph* p : ParagraphsIn(span_)) p->props.Set("jc", ValueElement("jc", kValues[static_cast<int>(alignment)]));
  return {};
}

Status Selection::SetOrientation(TextOrientation orientation) {
  // Only the start is checked; paragraphs of the span that lie outside a cell are skipped below.
  if (!InTable()) return Status::Failure(com::E_FAIL, "Only table cells take a text orientation");
  for (Paragraph* p : ParagraphsIn(span_))
    if (Cell* c = CellOf(p)) c->orientation = orientation;
  return {};
}

Status Selection::MergeCells() {
  Cell* first = CellOf(span_.start.paragraph);
  Cell* last = CellOf(span_.end.paragraph);
  if (!first || !last) return Status::Failure(com::E_FAIL, "The selection is not in a table");
  // Both ends must be in a table, and Table::Merge's failure is passed on. The selection then
  // covers the merged first cell's content.
  TABULYX_RETURN_IF_FAILED(first->row()->table()->Merge(*first, *last));
  Select(first->ContentSpan());
  return {};
}

Status Selection::PasteHtml() {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  std::optional<std::string> payload;
  // A clipboard that fails to open leaves `payload` empty. The command then fails below before
  // anything is deleted, so the selection survives.
  if (auto session = board.Open()) payload = session->GetData(board.RegisterFormat(clipboard::kHtmlFormatName));
  std::optional<RichText> text = payload ? RichTextFromHtmlFormat(*payload) : std::nullopt;
  if (!text) return Status::Failure(com::E_FAIL, "The clipboard holds nothing to paste");
  Position at;
  TABULYX_RETURN_IF_FAILED(DeleteSelected(&at));
  const PropertyList base = pending_ ? *pending_ : PropertyList{};
  for (size_t i = 0; i < text->size(); ++i) {
    // Each line of the rich text after the first begins with a break item that carries the base
    // properties.
    if (i > 0) {
      Inline item;
      item.kind = InlineKind::Break;
      item.props = base;
      at = document_.InsertInline(at, std::move(item));
    }
    for (const RichTextRun& run : (*text)[i].runs) {
      // Each run starts from the pending formatting, and its own font is laid over it.
      PropertyList props = base;
      ApplyRunFont(props, run.font);
      at = document_.InsertText(at, Printable(run.text), props);
    }
  }
  span_ = Span::At(at);
  return {};
}

}  // namespace tabulyx::office::wordprocessing
