// The workbook's table of cell texts, each distinct text kept once: cells
// hold an index, and the sharedStrings part is this table as it stands.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabulyx::office::spreadsheet {

class SharedStrings {
 public:
  // The index of `text`, added when new.
  std::uint32_t Intern(std::string_view text);
  const std::string& operator[](std::uint32_t index) const { return *texts_[index]; }
  size_t size() const { return texts_.size(); }

 private:
  // Looked up by string_view: a text already kept costs no allocation.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> index_;
  std::vector<const std::string*> texts_;  // keys of index_, which stay put
};

// `text` as valid UTF-8: invalid byte sequences become U+FFFD.
std::string ValidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Excel's limit on the characters (UTF-16 code units) of a cell's text.
constexpr size_t kMaxCellTextLength = 32767;
// The length of UTF-8 text in UTF-16 code units, as Excel counts it.
size_t Utf16Length(std::string_view utf8);

}  // namespace tabulyx::office::spreadsheet
