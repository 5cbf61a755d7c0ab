#include "platform/office/spreadsheet/shared_string_table.h"

namespace tabulyx::office::spreadsheet {

std::uint32_t SharedStringTable::IndexOf(std::uint32_t text, const Font& cell) {
  const RichString* runs = strings_.Runs(text);
  if (!runs) return text;
  ShownRichString shown = ShownRuns(*runs, cell);
  if (const auto found = index_.find(shown); found != index_.end()) return found->second;
  std::uint32_t index = text;
  if (shown_.contains(text)) {
    index = static_cast<std::uint32_t>(size());
    added_.push_back(shown);
  } else {
    shown_.emplace(text, shown);
  }
  index_.emplace(std::move(shown), index);
  return index;
}

std::variant<const std::string*, ShownRichString> SharedStringTable::Entry(std::uint32_t index) const {
  if (index >= strings_.size()) return added_[index - strings_.size()];
  const RichString* runs = strings_.Runs(index);
  if (!runs) return &strings_[index];
  if (const auto at = shown_.find(index); at != shown_.end()) return at->second;
  return ShownRuns(*runs, Font{});
}

}  // namespace tabulyx::office::spreadsheet
