// A deliverable's string table: numbered UI texts, kept as a "STRINGTABLE"
// resource in a tab-separated text form (see deliverables/README.md).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulyx::framework {

class StringTable {
 public:
  // Parses "ID<TAB>TEXT" lines ('#' comments, \n \r \t \\ escapes). A line
  // that does not parse makes the whole table fail, with the line number in
  // `error`.
  static std::optional<StringTable> Parse(std::u16string_view text, std::string* error = nullptr);

  // The text of `id`, or null when the table has none.
  const std::u16string* Find(std::uint32_t id) const;
  size_t size() const { return strings_.size(); }

 private:
  std::unordered_map<std::uint32_t, std::u16string> strings_;
};

// The string table compiled into a module (resource "STRINGTABLE" 1), parsed
// once; an empty table when the module has none.
const StringTable& ModuleStringTable(std::string_view module);

// The text of string `id` of a module, or empty when absent.
std::u16string LoadModuleString(std::string_view module, std::uint32_t id);

}  // namespace tabulyx::framework
