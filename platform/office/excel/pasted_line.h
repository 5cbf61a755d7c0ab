// How one line of pasted formatted text lands in a cell. The cell's format
// takes every font part the runs have in common, so a line in one font is
// a plain text in that font; the parts the runs differ in stay with each
// run as rich text, and the cell's font (or a style given later) supplies
// the rest.
#pragma once
#include <string>

#include "platform/office/richtext/rich_text.h"
#include "platform/office/spreadsheet/cell_format.h"
#include "platform/office/spreadsheet/rich_string.h"

namespace tabulyx::office::excel {

struct PastedLine {
  spreadsheet::FormatChange common;  // font parts only
  spreadsheet::RichString runs;      // a single run setting nothing when plain
};

// Font names and sizes Excel would refuse are left to the cell rather than
// losing the text.
PastedLine PasteLine(const RichTextLine& line);

}  // namespace tabulyx::office::excel
