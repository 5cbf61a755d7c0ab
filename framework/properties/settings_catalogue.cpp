/*
 * Parses the tab-separated catalogue text into SettingDescription records and answers lookups on
 * them. FindSetting and TakesValue both compare without regard to case, and a parsed catalogue is
 * only read afterwards.
 */
#include "framework/properties/settings_catalogue.h"

#include "platform/com/bstr.h"

namespace tabulyx::framework {
namespace {

// Keeps every piece, empty ones too: "a||b" gives "a", "", "b", and an empty text gives one empty
// piece. The views point into `text`, so they live only as long as its storage.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::u16string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

std::vector<SettingDescription> ParseSettingsCatalogue(std::u16string_view text) {
  std::vector<SettingDescription> catalogue;
  for (std::u16string_view line : Split(text, u'\n')) {
    // Drops the carriage return of CRLF line ends, so files saved either way parse alike.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (line.empty() || line.front() == u'#') continue;
    const std::vector<std::u16string_view> fields = Split(line, u'\t');
    // A line with two or four fields, or with no name, is skipped silently rather than failing the
    // parse.
    if (fields.size() != 3 || fields[0].empty()) continue;
    SettingDescription setting{std::u16string(fields[0]), {}, false, std::u16string(fields[2])};
    if (!fields[1].empty()) {
      for (std::u16string_view value : Split(fields[1], u'|')) {
        if (value == u"*") setting.other_values = true;
        else setting.values.emplace_back(value);
      }
    }
    catalogue.push_back(std::move(setting));
  }
  return catalogue;
}

const SettingDescription* FindSetting(const std::vector<SettingDescription>& catalogue, std::u16string_view name) {
  for (const SettingDescription& setting : catalogue)
    if (com::EqualsIgnoreCase(setting.name, name)) return &setting;
  return nullptr;
}

bool TakesValue(const SettingDescription& setting, std::u16string_view value) {
  if (setting.values.empty() || setting.other_values) return true;
  for (const std::u16string& allowed : setting.values)
    if (com::EqualsIgnoreCase(allowed, value)) return true;
  return false;
}

}  // namespace tabulyx::framework
