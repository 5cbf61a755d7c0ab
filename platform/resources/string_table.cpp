// Parsing and caching of string tables.
#include "platform/resources/string_table.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/com/bstr.h"
#include "platform/language/language.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::res {

// Reads the text line by line, splitting on '\n' and dropping a trailing '\r', so LF and CRLF
// files both parse; `number` counts every line, blank and '#' ones included, so the error names
// the line as it stands in the file.
std::optional<StringTable> StringTable::Parse(std::u16string_view text, std::string* error) {
  StringTable table;
  size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (line.empty() || line.front() == u'#') continue;
    size_t tab = line.find(u'\t');
    std::uint64_t id = 0;
    // The id must be 1 to 10 digits before the first tab; ten digits cannot overflow the 64-bit
    // accumulator, and the check below then rejects anything past 32 bits, e.g. 4294967296.
    bool ok = tab != std::u16string_view::npos && tab > 0 && tab <= 10;
    for (size_t i = 0; ok && i < tab; ++i) {
      if (line[i] < u'0' || line[i] > u'9') ok = false;
      else id = id * 10 + (line[i] - u'0');
    }
    if (!ok || id > 0xFFFFFFFFu) {
      if (error) *error = "line " + std::to_string(number) + ": expected ID<TAB>TEXT";
      return std::nullopt;
    }
    std::u16string value;
    value.reserve(line.size() - tab - 1);
    for (size_t i = tab + 1; i < line.size(); ++i) {
      char16_t c = line[i];
      // A backslash as the last character is kept as typed; an unknown escape such as \q keeps
      // both characters.
      if (c == u'\\' && i + 1 < line.size()) {
        char16_t n = line[++i];
        switch (n) {
          case u'n': value += u'\n'; break;
          case u'r': value += u'\r'; break;
          case u't': value += u'\t'; break;
          case u'\\': value += u'\\'; break;
          default: value += u'\\'; value += n; break;
        }
      } else {
        value += c;
      }
    }
    // A repeated id replaces the earlier text.
    table.strings_[static_cast<std::uint32_t>(id)] = std::move(value);
  }
  return table;
}

const std::u16string* StringTable::Find(std::uint32_t id) const {
  auto it = strings_.find(id);
  return it == strings_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> StringTable::Ids() const {
  std::vector<std::uint32_t> ids;
  ids.reserve(strings_.size());
  for (const auto& entry : strings_) ids.push_back(entry.first);
  // strings_ is unordered, so the ids are sorted here.
  std::sort(ids.begin(), ids.end());
  return ids;
}

namespace {

struct LanguageTable {
  std::string language;
  StringTable table;
};

// The parsed instances of one table of a module, in the order of
// registration. Built once and never changed, so references stay valid.
const std::vector<LanguageTable>& Instances(std::string_view module, TextTable table) {
  // Each module and table is parsed on first request and its entry never modified afterwards;
  // std::map nodes do not move, so the returned reference stays valid for later callers.
  static std::mutex mutex;
  static std::map<std::pair<std::string, TextTable>, std::vector<LanguageTable>> cache;
  std::lock_guard lock(mutex);
  const auto key = std::make_pair(std::string(module), table);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<LanguageTable> instances;
  for (const ResourceInstance& instance :
       FindResourceInstances(module, "STRINGTABLE", static_cast<std::uint32_t>(table))) {
    std::string_view text = instance.bytes;
    // A leading UTF-8 byte-order mark is dropped before widening.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // A table that does not parse counts as empty: its texts fall back.
    auto parsed = StringTable::Parse(com::Widen(text));
    instances.push_back({std::string(instance.language), parsed ? std::move(*parsed) : StringTable()});
  }
  return cache.emplace(key, std::move(instances)).first->second;
}

}  // namespace

const StringTable* ModuleStringTable(std::string_view module, std::string_view language, TextTable table) {
  for (const LanguageTable& instance : Instances(module, table))
    if (instance.language == language) return &instance.table;
  return nullptr;
}

std::vector<std::string> ModuleTableLanguages(std::string_view module, TextTable table) {
  std::vector<std::string> languages;
  for (const LanguageTable& instance : Instances(module, table)) languages.push_back(instance.language);
  return languages;
}

const std::u16string* FindModuleString(std::string_view module, std::uint32_t id, std::string_view language,
                                       TextTable table) {
  const std::vector<LanguageTable>& instances = Instances(module, table);
  std::vector<std::string> order = lang::LookupOrder(language);
  order.emplace_back();  // the instance of every language
  // Example: if LookupOrder gives {"fr"}, the search tries "fr", then "", then any instance below;
  // the first table holding `id` wins, so a table lacking it passes the search on.
  for (const std::string& wanted : order) {
    for (const LanguageTable& instance : instances) {
      if (instance.language != wanted) continue;
      if (const std::u16string* text = instance.table.Find(id)) return text;
    }
  }
  // Last resort: any instance at all, in registration order, including ones already tried.
  for (const LanguageTable& instance : instances) {
    if (const std::u16string* text = instance.table.Find(id)) return text;
  }
  return nullptr;
}

std::u16string LoadModuleString(std::string_view module, std::uint32_t id) {
  return LoadModuleString(module, id, lang::UserLanguage());
}

std::u16string LoadModuleString(std::string_view module, std::uint32_t id, std::string_view language,
                                TextTable table) {
  const std::u16string* text = FindModuleString(module, id, language, table);
  // A missing text yields an empty string, so callers cannot tell it from an empty entry.
  return text ? *text : std::u16string();
}

std::u16string DocumentString(std::string_view module, std::uint32_t id, std::int32_t locale_id, TextTable table) {
  // The signed locale id is cast to unsigned before DocumentLanguage maps it to a language name.
  return LoadModuleString(module, id, lang::DocumentLanguage(static_cast<std::uint32_t>(locale_id)), table);
}

}  // namespace tabulyx::res
