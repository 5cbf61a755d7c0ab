/*
 * Builds the TOC field code from its settings, puts a TableOfContents object where a deleted range
 * was, and gathers the headings the contents list. AddTableOfContents deletes the range first and
 * inserts the field at the position that deletion reports. ContentsEntries walks the body in order
 * and descends into every table cell's story along the way. The entries therefore come out in
 * reading order, and their bookmark numbers follow that same order.
 */
#include "platform/office/wordprocessing/table_of_contents.h"

#include <cstdlib>
#include <functional>

#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {

std::string TableOfContents::FieldCode() const {
  std::string code = " TOC \\o \"" + std::to_string(upper_heading_level) + "-" + std::to_string(lower_heading_level) + "\"";
  if (use_hyperlinks) code += " \\h";
  if (hide_page_numbers_in_web) code += " \\z";
  if (!include_page_numbers) code += " \\n";
  if (use_outline_levels) code += " \\u";
  return code + " ";
}

Status AddTableOfContents(Document& document, const Span& range, TableOfContents** added) {
  // Cleared first so that a caller sees null when Delete fails and nothing is inserted.
  if (added) *added = nullptr;
  Position at;
  TABULYX_RETURN_IF_FAILED(document.Delete(range, &at));
  auto field = std::make_shared<TableOfContents>();
  Inline item;
  item.kind = InlineKind::TableOfContents;
  item.object = field;
  document.InsertInline(at, std::move(item));
  if (added) *added = field.get();
  return {};
}

namespace {

// A value that is empty, has trailing characters, or lies outside 0 to 9 counts as no own level,
// and Collect then falls back to the style's level.
std::optional<int> OwnOutlineLevel(const Paragraph& p) {
  const std::string* element = p.props.Find("outlineLvl");
  if (!element) return std::nullopt;
  const std::string value = ValueOf(*element);
  char* end = nullptr;
  const long level = std::strtol(value.c_str(), &end, 10);
  if (value.empty() || *end != '\0' || level < 0 || level > 9) return std::nullopt;
  return static_cast<int>(level);
}

// The heading's text on one line: tabs and breaks as spaces, objects left
// out, blanks at either end trimmed.
std::string EntryText(const Paragraph& p) {
  std::string text;
  for (char c : p.Text()) {
    // Tab, vertical tab and form feed become spaces, and \x01 characters are dropped.
    if (c == '\t' || c == '\v' || c == '\f') text += ' ';
    else if (c != '\x01') text += c;
  }
  const size_t first = text.find_first_not_of(' ');
  // A heading made only of blanks gives an empty string, which Collect skips.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Collect(const Document& document, const Story& story, int upper, int lower, std::vector<ContentsEntry>& entries) {
  for (const Block& block : story.blocks()) {
    if (const Paragraph* p = AsParagraph(block)) {
      std::optional<int> level = OwnOutlineLevel(*p);
      if (!level) {
        const int style = p->style >= 0 ? p->style : document.styles().DefaultParagraphStyle();
        if (style >= 0) level = document.styles().OutlineLevel(style);
      }
      // Outline levels count from 0 and entry levels from 1. With upper 1 and lower 3, level 0 is
      // listed as entry level 1, while level 3 (entry 4) is skipped. A level of 9 or more is never
      // listed.
      if (!level || *level >= 9 || *level + 1 < upper || *level + 1 > lower) continue;
      std::string text = EntryText(*p);
      if (text.empty()) continue;
      ContentsEntry entry;
      entry.heading = p;
      entry.level = *level + 1;
      entry.text = std::move(text);
      // entries is shared across the recursion, so numbering runs through tables as well: the
      // first entry gets _Toc100000001 and the second _Toc100000002.
      entry.bookmark = "_Toc" + std::to_string(100000001 + entries.size());
      entries.push_back(std::move(entry));
    } else if (const Table* t = AsTable(block)) {
      // Cells are visited row by row, left to right, and their headings join the same list.
      for (const auto& row : t->rows())
        for (const auto& cell : row->cells()) Collect(document, cell->content(), upper, lower, entries);
    }
  }
}

}  // namespace

std::vector<ContentsEntry> ContentsEntries(const Document& document, int upper, int lower) {
  std::vector<ContentsEntry> entries;
  Collect(document, document.body(), upper, lower, entries);
  return entries;
}

}  // namespace tabulyx::office::wordprocessing
