// Rich text: a cell text in runs, each setting only the parts of the font
// it differs in; everything else comes from the cell's font. So a named
// style or a font given to the cell later still reaches the whole text,
// while a bold word stays bold.
#pragma once
#include <string>
#include <vector>

#include "platform/office/spreadsheet/cell_format.h"

namespace tabulyx::office::spreadsheet {

struct TextRun {
  std::string text;  // UTF-8
  FontOverrides font;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

using RichString = std::vector<TextRun>;

// The runs with empty ones dropped and neighbours of the same font joined.
RichString NormalizedRuns(RichString runs);

// True when the runs are one text in the cell's font.
bool IsPlain(const RichString& runs);

// The text without formatting.
std::string PlainText(const RichString& runs);

// A run as it shows: its whole font.
struct ShownRun {
  std::string text;
  Font font;
  friend bool operator==(const ShownRun&, const ShownRun&) = default;
};

using ShownRichString = std::vector<ShownRun>;

// The runs in a cell of font `cell`, neighbours that look alike joined.
ShownRichString ShownRuns(const RichString& runs, const Font& cell);

struct RichStringHash {
  size_t operator()(const RichString& runs) const;
  size_t operator()(const ShownRichString& runs) const;
};

}  // namespace tabulyx::office::spreadsheet
