// The workbook's table of cell texts, each distinct text kept once: cells
// hold an index, and the sharedStrings part is this table as it stands.
// Rich texts are kept once each too, apart from the plain ones: a plain
// text and a rich one with the same characters are two entries.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/office/spreadsheet/rich_string.h"

namespace tabulyx::office::spreadsheet {

class SharedStrings {
 public:
  // The index of `text`, added when new.
  std::uint32_t Intern(std::string_view text);
  // The index of the rich text `runs`, as NormalizedRuns leaves them.
  std::uint32_t Intern(const RichString& runs);
  // The text; for a rich text, its runs joined.
  const std::string& operator[](std::uint32_t index) const { return *texts_[index]; }
  // The runs of a rich text; null for a plain one.
  const RichString* Runs(std::uint32_t index) const;
  bool has_rich_texts() const { return !runs_.empty(); }
  size_t size() const { return texts_.size(); }

 private:
  // Looked up by string_view: a text already kept costs no allocation.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> index_;
  std::vector<const std::string*> texts_;  // keys of index_ or rich_texts_, which stay put
  // Rich texts with their joined text and index; their runs by index.
  struct RichEntry {
    std::string text;
    std::uint32_t index = 0;
  };
  std::unordered_map<RichString, RichEntry, RichStringHash> rich_texts_;
  std::unordered_map<std::uint32_t, const RichString*> runs_;
};

// `text` as valid UTF-8: invalid byte sequences become U+FFFD.
std::string ValidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Excel's limit on the characters (UTF-16 code units) of a cell's text.
constexpr size_t kMaxCellTextLength = 32767;
// The length of UTF-8 text in UTF-16 code units, as Excel counts it.
size_t Utf16Length(std::string_view utf8);

}  // namespace tabulyx::office::spreadsheet
