// The shared strings as the file holds them. A rich text's runs leave parts
// of their font to the cell, but a file's runs carry whole fonts, so each
// rich text is written as it shows in the cells holding it: once per
// distinct look, identical looks shared. Plain texts keep their indices.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/office/spreadsheet/shared_strings.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::spreadsheet {

class SharedStringTable {
 public:
  explicit SharedStringTable(const SharedStrings& strings) : strings_(strings) {}

  // Numbers the looks of the rich texts in `sheet`'s cells, in cell order;
  // called for each sheet in turn before any IndexOf, so the numbering does
  // not depend on the order the sheets are written in.
  void AddRichCells(const Worksheet& sheet);

  // The file's index of the workbook's text `text` shown in a cell of font
  // `cell`. Safe to call from several threads at once.
  std::uint32_t IndexOf(std::uint32_t text, const Font& cell) const;

  size_t size() const { return strings_.size() + added_.size(); }
  // Entry `index`: a plain text, or the runs of a rich one. A rich text no
  // cell holds shows in the workbook's default font.
  std::variant<const std::string*, ShownRichString> Entry(std::uint32_t index) const;

 private:
  void Add(std::uint32_t text, const Font& cell);

  const SharedStrings& strings_;
  // Rich texts as written; those past the workbook's own indices in added_.
  std::unordered_map<std::uint32_t, ShownRichString> shown_;
  std::vector<ShownRichString> added_;
  std::unordered_map<ShownRichString, std::uint32_t, RichStringHash> index_;
};

}  // namespace tabulyx::office::spreadsheet
