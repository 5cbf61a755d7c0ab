// A table of contents (TablesOfContents.Add) and the entries it lists:
// the document's headings, filled in when the document is saved, so the
// field's result is current when the file is opened and no reader is asked
// to update it.
//
// Each entry links to its heading through a hidden bookmark ("_Toc..."),
// as Word's own table of contents does. The engine lays no pages out, so
// the entries carry no page numbers; the field keeps Word's settings, and
// updating it in Word adds them.
#pragma once
#include <string>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/story.h"

namespace tabulyx::office::wordprocessing {

class Document;

class TableOfContents : public InlineObject {
 public:
  // Word's defaults: heading styles 1 to 9, outline levels, hyperlinks,
  // page numbers right-aligned and hidden in web layout.
  int upper_heading_level = 1;
  int lower_heading_level = 9;
  bool include_page_numbers = true;
  bool use_hyperlinks = true;
  bool hide_page_numbers_in_web = true;
  bool use_outline_levels = true;

  // The field's code: " TOC \o "1-9" \h \z \u ".
  std::string FieldCode() const;
};

// TablesOfContents.Add(Range) with Word's defaults: the field replaces the
// range's content.
Status AddTableOfContents(Document& document, const Span& range, TableOfContents** added = nullptr);

struct ContentsEntry {
  const Paragraph* heading = nullptr;
  int level = 1;         // 1 to 9
  std::string text;      // the heading's text on one line
  std::string bookmark;  // "_Toc100000001", ...
};

// The headings within the levels, in reading order: paragraphs with text
// whose outline level (their own, or their style's) lies between `upper`
// and `lower`; bookmarks numbered in that order.
std::vector<ContentsEntry> ContentsEntries(const Document& document, int upper, int lower);

// The text Word shows for a table of contents without entries.
inline constexpr char kNoContentsEntries[] = "No table of contents entries found.";

}  // namespace tabulyx::office::wordprocessing
