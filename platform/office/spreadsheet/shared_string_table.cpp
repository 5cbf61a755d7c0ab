/*
 * Gives each distinct look of a rich text its own shared-string index. AddRichCells walks a
 * sheet's text cells, and Add records the look that each cell's font gives. IndexOf then maps a
 * text and a cell font to that index, and Entry yields what to write for each index. The first
 * look recorded for a text reuses the text's own index, later looks get indices past the
 * workbook's strings, and identical looks, even of different texts, share one index.
 */
#include "platform/office/spreadsheet/shared_string_table.h"

#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

void SharedStringTable::AddRichCells(const Worksheet& sheet) {
  if (!strings_.has_rich_texts()) return;
  const auto& formats = sheet.workbook().formats();
  for (const Worksheet::Row& row : sheet.rows()) {
    for (const Worksheet::Cell& cell : row.cells) {
      if (cell.kind == CellKind::Text) Add(cell.text, formats[cell.format].font);
    }
  }
}

void SharedStringTable::Add(std::uint32_t text, const Font& cell) {
  const RichString* runs = strings_.Runs(text);
  if (!runs) return;
  ShownRichString shown = ShownRuns(*runs, cell);
  if (index_.contains(shown)) return;
  std::uint32_t index = text;
  // Example: with 10 workbook strings, text 3 first seen in a bold cell keeps index 3; seen next
  // in a plain cell with a different look, it gets 10, which is size() taken before the push.
  if (shown_.contains(text)) {
    index = static_cast<std::uint32_t>(size());
    added_.push_back(shown);
  } else {
    shown_.emplace(text, shown);
  }
  index_.emplace(std::move(shown), index);
}

std::uint32_t SharedStringTable::IndexOf(std::uint32_t text, const Font& cell) const {
  const RichString* runs = strings_.Runs(text);
  if (!runs) return text;
  const auto found = index_.find(ShownRuns(*runs, cell));
  // A look never added shows as the workbook's own entry.
  return found == index_.end() ? text : found->second;
}

std::variant<const std::string*, ShownRichString> SharedStringTable::Entry(std::uint32_t index) const {
  if (index >= strings_.size()) return added_[index - strings_.size()];
  const RichString* runs = strings_.Runs(index);
  if (!runs) return &strings_[index];
  if (const auto at = shown_.find(index); at != shown_.end()) return at->second;
  return ShownRuns(*runs, Font{});
}

}  // namespace tabulyx::office::spreadsheet
