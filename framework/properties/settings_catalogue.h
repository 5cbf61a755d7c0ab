// A deliverable's settings catalogue: for each setting of its Properties
// XML, the values it takes and one line on what it does. It serves help
// texts and a host's checks of what its user typed; the properties store
// itself takes any name and value, as it always has.
//
// The catalogue is a text resource ("SETTINGS" 1) with one setting a line:
// NAME, TAB, VALUES, TAB, MEANING. VALUES lists the values taken,
// separated by "|", with "*" last when any other text goes as well
// (custom chart types); it is empty when any value of the setting's type
// goes. Lines starting with "#" are comments.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::framework {

inline constexpr std::uint32_t kSettingsCatalogueId = 1;

struct SettingDescription {
  std::u16string name;
  std::vector<std::u16string> values;  // empty: any value of its type
  bool other_values = false;           // values are suggestions: others go too
  std::u16string meaning;
};

std::vector<SettingDescription> ParseSettingsCatalogue(std::u16string_view text);

// The description of `name` (compared without regard to case), if any.
const SettingDescription* FindSetting(const std::vector<SettingDescription>& catalogue, std::u16string_view name);

// Whether `value` is one of the values the setting takes (without regard
// to case); true for a setting that takes any value.
bool TakesValue(const SettingDescription& setting, std::u16string_view value);

}  // namespace tabulyx::framework
