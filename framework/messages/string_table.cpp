// Parsing and caching of string tables.
#include "framework/messages/string_table.h"

#include <map>
#include <mutex>

#include "platform/com/bstr.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::framework {

std::optional<StringTable> StringTable::Parse(std::u16string_view text, std::string* error) {
  StringTable table;
  size_t pos = 0;
  int number = 0;
  // The text is split at '\n'; a last line without one ends at the end of the text.
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so the number in `error` matches the line in the
    // file.
    ++number;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (line.empty() || line.front() == u'#') continue;
    size_t tab = line.find(u'\t');
    std::uint64_t id = 0;
    // The id must be one to ten digits before the first tab. Ten digits cannot overflow 64 bits,
    // so the range check sees the exact value: "4294967296\tx" is rejected.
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
      if (c == u'\\' && i + 1 < line.size()) {
        char16_t n = line[++i];
        switch (n) {
          case u'n': value += u'\n'; break;
          case u'r': value += u'\r'; break;
          case u't': value += u'\t'; break;
          case u'\\': value += u'\\'; break;
          // An unknown escape keeps both characters ("\q" stays "\q"), and a backslash at the end
          // of the line is copied as it is.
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

const StringTable& ModuleStringTable(std::string_view module) {
  static std::mutex mutex;
  // std::less<> lets the lookup use the string_view without building a std::string.
  static std::map<std::string, StringTable, std::less<>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(module);
  if (it != cache.end()) return it->second;
  StringTable table;
  if (auto text = res::LoadTextResource(module, "STRINGTABLE", 1)) {
    // A missing resource or a table that does not parse caches an empty table, which is never
    // retried.
    if (auto parsed = StringTable::Parse(*text)) table = std::move(*parsed);
  }
  // The returned reference stays valid because map nodes do not move on later insertions.
  return cache.emplace(std::string(module), std::move(table)).first->second;
}

std::u16string LoadModuleString(std::string_view module, std::uint32_t id) {
  const std::u16string* text = ModuleStringTable(module).Find(id);
  return text ? *text : std::u16string();
}

}  // namespace tabulyx::framework
