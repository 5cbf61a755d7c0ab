// String tables: a module's numbered texts, kept as "STRINGTABLE"
// resources in a tab-separated text form (see deliverables/README.md), one
// instance per language, and looked up in a language with its fallbacks
// (LoadString, which Windows answers in the user's language).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabulyx::res {

class StringTable {
 public:
  // Parses "ID<TAB>TEXT" lines ('#' comments, \n \r \t \\ escapes). A line
  // that does not parse makes the whole table fail, with the line number in
  // `error`.
  static std::optional<StringTable> Parse(std::u16string_view text, std::string* error = nullptr);

  // The text of `id`, or null when the table has none.
  const std::u16string* Find(std::uint32_t id) const;
  size_t size() const { return strings_.size(); }
  // Every id of the table, in ascending order.
  std::vector<std::uint32_t> Ids() const;

 private:
  std::unordered_map<std::uint32_t, std::u16string> strings_;
};

// The tables of a module, by resource id.
enum class TextTable : std::uint32_t {
  kStrings = 1,        // messages, captions, file filters and the HTML pages' words
  kDialogs = 2,        // captions of the pages and dialogs (framework/pages/form.h)
  kDocumentWords = 3,  // fixed words a renderer writes into its documents
};

// A module's table in exactly `language` ("" for the instance of every
// language), parsed once; null when the module has none.
const StringTable* ModuleStringTable(std::string_view module, std::string_view language,
                                     TextTable table = TextTable::kStrings);

// The languages a module's table stands in, in the order of registration
// ("" for an instance of every language).
std::vector<std::string> ModuleTableLanguages(std::string_view module, TextTable table = TextTable::kStrings);

// The text of `id` in `language`: from that language's table, else from the
// languages it falls back to, else from the table of every language, else
// from any language the module has (a text in another language serves
// better than none); null when no table has it.
const std::u16string* FindModuleString(std::string_view module, std::uint32_t id, std::string_view language,
                                       TextTable table = TextTable::kStrings);

// The text of string `id` of a module in the user's language, or empty when
// absent.
std::u16string LoadModuleString(std::string_view module, std::uint32_t id);
// The same in `language`, from `table`.
std::u16string LoadModuleString(std::string_view module, std::uint32_t id, std::string_view language,
                                TextTable table = TextTable::kStrings);
// A word written into a report whose LocaleId is `locale_id`: its text in
// the report's language (lang::DocumentLanguage).
std::u16string DocumentString(std::string_view module, std::uint32_t id, std::int32_t locale_id,
                              TextTable table = TextTable::kStrings);

}  // namespace tabulyx::res
