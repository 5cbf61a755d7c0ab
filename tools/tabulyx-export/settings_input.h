// The settings a user gives the tool (Properties XML files and --set
// pairs), checked against what the exporter declares before they are
// handed over: the store takes any name and silently resets values it
// cannot use, so a typo would otherwise go unnoticed.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/properties/settings_catalogue.h"
#include "platform/xml/dom.h"
#include "tools/tabulyx-export/exporter_client.h"

namespace tabulyx::host {

// One setting as the user gave it, and where ("--set", or a file's name).
struct GivenSetting {
  std::u16string name;
  std::u16string value;
  std::string origin;
};

// What an exporter declares: its settings with their types and defaults
// (its Properties XML before any change) and its settings catalogue.
class ExporterSettings {
 public:
  // Empty (every name unknown) until loaded.
  CallResult Load(ExporterClient& exporter);

  bool Has(std::u16string_view name) const { return Find(name) != nullptr; }
  // The declared name of a setting written in any case.
  std::u16string NameOf(std::u16string_view name) const;
  // Property type number (8 text, 11 boolean, 3 integer); 0 when unknown.
  int TypeOf(std::u16string_view name) const;
  std::u16string DefaultOf(std::u16string_view name) const;
  const framework::SettingDescription* Describe(std::u16string_view name) const;
  // Every declared name, in the order of the defaults.
  std::vector<std::u16string> Names() const;

  // A declared name close enough to `name` to be what was meant.
  std::optional<std::u16string> ClosestTo(std::u16string_view name) const;

 private:
  struct Setting {
    std::u16string name;
    int type = 0;
    std::u16string value;
  };
  const Setting* Find(std::u16string_view name) const;

  std::vector<Setting> settings_;
  std::vector<framework::SettingDescription> catalogue_;
};

// A property type in words ("text", "boolean (-1/0, True/False)", ...).
std::string TypeInWords(int type);
// "one of: A, B or C" for a setting with a list of values; empty otherwise.
std::string ValuesInWords(const framework::SettingDescription& setting);

// The (name, value) pairs of a Properties XML text, for checking; empty
// when it does not parse (the exporter then says why).
std::vector<GivenSetting> SettingsOf(const std::u16string& properties_xml, const std::string& origin);

// Warns about settings the exporter does not have: ignored, with the
// closest name it does have.
void WarnAboutUnknownSettings(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                              std::ostream& err);

// The Properties XML of the --set pairs, typed as the exporter declares
// each; nullopt with `error` for an unknown name or a value its type
// cannot take (a usage error).
std::optional<std::u16string> SetPairsXml(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                                          std::string& error);

// After the settings were handed over: warns about each value given that
// is not one of its setting's values, saying which value the exporter
// keeps instead when it reset it to its default.
void WarnAboutValuesNotTaken(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                             const std::u16string& settings_after, std::ostream& err);

// For a failed hand-over: the values each setting given with a value it
// does not take would accept, one hint a setting.
void HintAtValues(const ExporterSettings& declared, const std::vector<GivenSetting>& given, std::ostream& err);

}  // namespace tabulyx::host
