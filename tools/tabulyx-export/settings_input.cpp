/*
 * Checks user-given settings against an exporter's declarations before and after the hand-over.
 * ExporterSettings::Load reads each declared name, type number and default from the exporter's
 * Properties XML, plus its optional catalogue. The free functions then work through it: SettingsOf
 * turns Properties XML into GivenSettings, WarnAboutUnknownSettings and SetPairsXml handle unknown
 * names with a nearest-name suggestion, SetPairsXml also checks that each value converts, and the
 * last two compare values with the catalogue's lists. Load must run first, or every name is
 * unknown.
 */
#include "tools/tabulyx-export/settings_input.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {
namespace {

// These are the Properties XML type numbers, which Converts maps to VT_BSTR, VT_BOOL and VT_I4.
constexpr int kText = 8, kBoolean = 11, kInteger = 3;

// Only A to Z are lowered, so Distance ignores case just for ASCII letters.
std::u16string Lowered(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// Edits (insert, delete, replace, swap of neighbours) between two names,
// without regard to case.
size_t Distance(std::u16string_view a_in, std::u16string_view b_in) {
  const std::u16string a = Lowered(a_in), b = Lowered(b_in);
  // d[i][j] is the distance between the first i characters of a and the first j of b. The first
  // row and column count pure inserts or deletes.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t replace = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
      // A swap of neighbours costs one edit. For "tilte" against "title", d[4][4] takes d[2][2] +
      // 1 = 1, so the total is 1 rather than 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string Quoted(std::u16string_view text) { return "'" + com::Narrow(text) + "'"; }

// Whether a value converts to the type as the store converts it.
bool Converts(const std::u16string& value, int type) {
  // Any type other than boolean or integer is checked as text. The locale is fixed to en-US, so
  // the outcome does not depend on the user's locale.
  com::VarType vt = type == kBoolean ? com::VT_BOOL : type == kInteger ? com::VT_I4 : com::VT_BSTR;
  com::Variant out;
  return com::Succeeded(com::ChangeType(out, com::Variant::Str(value), vt, com::LOCALE_EN_US, 0));
}

// A --set pair is cited as "--set name", and a file's setting as "file: name".
std::string Where(const GivenSetting& given) { return given.origin == "--set" ? "--set " : given.origin + ": "; }

}  // namespace

CallResult ExporterSettings::Load(ExporterClient& exporter) {
  std::u16string defaults;
  // If the defaults cannot be read, the error is returned and nothing is loaded.
  if (CallResult r = exporter.GetPropertiesXml(defaults); !r.ok()) return r;
  xml::Document doc;
  doc.Load(defaults);
  for (xml::Node property : doc.SelectNodes("/properties/property")) {
    Setting setting;
    setting.name = property.SelectSingleNode("name").Text();
    // atoi yields 0 for a type that is not a number. Such a setting is kept, so Has finds it, but
    // TypeOf reports 0 and SetPairsXml rejects it.
    setting.type = std::atoi(com::Narrow(property.SelectSingleNode("type").Text()).c_str());
    setting.value = property.SelectSingleNode("value").Text();
    // Entries without a name are skipped.
    if (!setting.name.empty()) settings_.push_back(std::move(setting));
  }
  std::u16string catalogue;
  // An exporter without a catalogue is still checked by name and type.
  if (exporter.DescribeSettings(catalogue).ok()) catalogue_ = framework::ParseSettingsCatalogue(catalogue);
  return {};
}

// Matches exactly and case-sensitively. When a name is declared twice, the first declaration wins.
// NameOf is the lookup that ignores case.
const ExporterSettings::Setting* ExporterSettings::Find(std::u16string_view name) const {
  for (const Setting& setting : settings_)
    if (setting.name == name) return &setting;
  return nullptr;
}

// An unknown name comes back as given, so a following TypeOf or DefaultOf finds nothing for it.
std::u16string ExporterSettings::NameOf(std::u16string_view name) const {
  for (const Setting& setting : settings_)
    if (com::EqualsIgnoreCase(setting.name, name)) return setting.name;
  return std::u16string(name);
}

int ExporterSettings::TypeOf(std::u16string_view name) const {
  const Setting* setting = Find(name);
  return setting ? setting->type : 0;
}

std::u16string ExporterSettings::DefaultOf(std::u16string_view name) const {
  const Setting* setting = Find(name);
  return setting ? setting->value : std::u16string();
}

const framework::SettingDescription* ExporterSettings::Describe(std::u16string_view name) const {
  return framework::FindSetting(catalogue_, name);
}

std::vector<std::u16string> ExporterSettings::Names() const {
  std::vector<std::u16string> names;
  for (const Setting& setting : settings_) names.push_back(setting.name);
  return names;
}

std::optional<std::u16string> ExporterSettings::ClosestTo(std::u16string_view name) const {
  std::optional<std::u16string> best;
  // A candidate must be within max(2, length / 3) edits. "Titel" (5 characters) accepts up to 2,
  // and a 12-character name up to 4. Because the comparison is strict, the first declared name
  // wins a tie.
  size_t best_distance = std::max<size_t>(2, name.size() / 3) + 1;
  for (const Setting& setting : settings_) {
    const size_t distance = Distance(name, setting.name);
    if (distance < best_distance) {
      best_distance = distance;
      best = setting.name;
    }
  }
  return best;
}

std::string TypeInWords(int type) {
  switch (type) {
    case kText: return Text(Say::kTypeText);
    case kBoolean: return Text(Say::kTypeBoolean);
    case kInteger: return Text(Say::kTypeInteger);
    // Unnamed types are described by their number.
    default: return Text(Say::kTypeNumbered, {std::to_string(type)});
  }
}

std::string ValuesInWords(const framework::SettingDescription& setting) {
  if (setting.values.empty()) return {};
  std::string values;
  for (size_t i = 0; i < setting.values.size(); ++i) {
    // The last gap gets its own separator, so three values read A, B and C with the last-separator
    // text between B and C.
    if (i > 0) values += Text(i + 1 == setting.values.size() ? Say::kListLastSeparator : Say::kListSeparator);
    values += Quoted(setting.values[i]);
  }
  // A catalogue that allows other values is worded as examples rather than as a closed choice.
  return Text(setting.other_values ? Say::kForExample : Say::kOneOf, {values});
}

std::vector<GivenSetting> SettingsOf(const std::u16string& properties_xml, const std::string& origin) {
  std::vector<GivenSetting> given;
  xml::Document doc;
  // XML that does not parse gives no settings to check.
  if (!doc.Load(properties_xml)) return given;
  for (xml::Node property : doc.SelectNodes("/properties/property"))
    given.push_back({property.SelectSingleNode("name").Text(), property.SelectSingleNode("value").Text(), origin});
  return given;
}

void WarnAboutUnknownSettings(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                              std::ostream& err) {
  for (const GivenSetting& setting : given) {
    // Has is an exact match, so only names declared in exactly that spelling are skipped.
    if (declared.Has(setting.name)) continue;
    std::string text = Text(Say::kSettingIgnored, {Where(setting), Quoted(setting.name)});
    if (auto closest = declared.ClosestTo(setting.name)) text += Text(Say::kDidYouMean, {Quoted(*closest)});
    Warn(err, text);
  }
}

std::optional<std::u16string> SetPairsXml(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                                          std::string& error) {
  std::u16string out = u"<properties>";
  for (const GivenSetting& setting : given) {
    // Names are matched exactly by the store; a different case is taken as meant.
    const std::u16string name = declared.NameOf(setting.name);
    const int type = declared.TypeOf(name);
    // A type of 0 means the name is undeclared. The first bad pair discards the whole XML.
    if (type == 0) {
      error = Text(Say::kNotASetting, {Quoted(setting.name)});
      if (auto closest = declared.ClosestTo(setting.name)) error += Text(Say::kDidYouMean, {Quoted(*closest)});
      return std::nullopt;
    }
    if (!Converts(setting.value, type)) {
      error = Text(Say::kTakesAType, {com::Narrow(name), com::Narrow(setting.value), TypeInWords(type)});
      // A boolean's error also lists the values it accepts. The catalogue's values are added when
      // it has any.
      if (type == kBoolean) error += Text(Say::kBooleanValues);
      if (const auto* described = declared.Describe(name); described && !described->values.empty())
        error += ", " + ValuesInWords(*described);
      return std::nullopt;
    }
    // The declared spelling and the declared type are written, and the value is escaped but
    // otherwise kept as given.
    out += u"<property><name>" + xml::EscapeText(name) + u"</name><type>" + com::Widen(std::to_string(type)) +
           u"</type><value>" + xml::EscapeText(setting.value) + u"</value></property>";
  }
  out += u"</properties>";
  return out;
}

void WarnAboutValuesNotTaken(const ExporterSettings& declared, const std::vector<GivenSetting>& given,
                             const std::u16string& settings_after, std::ostream& err) {
  xml::Document after;
  after.Load(settings_after);
  for (const GivenSetting& setting : given) {
    const std::u16string name = declared.NameOf(setting.name);
    const framework::SettingDescription* described = declared.Describe(name);
    // Only settings with a catalogue description whose value it does not take are warned about.
    if (!described || framework::TakesValue(*described, setting.value)) continue;
    std::u16string kept;
    for (xml::Node property : after.SelectNodes("/properties/property")) {
      // If the name appears more than once, the last occurrence gives the kept value.
      if (property.SelectSingleNode("name").Text() == name) kept = property.SelectSingleNode("value").Text();
    }
    std::string text =
        Text(Say::kValueNotTaken, {Where(setting), com::Narrow(name), com::Narrow(setting.value), ValuesInWords(*described)});
    // If the exporter kept the value given (ignoring case), there is no "instead" note. Otherwise
    // the note names the value used and says whether it is the default.
    if (!com::EqualsIgnoreCase(kept, setting.value))
      text += Text(kept == declared.DefaultOf(name) ? Say::kDefaultUsedInstead : Say::kUsedInstead, {Quoted(kept)});
    Warn(err, text);
  }
}

void HintAtValues(const ExporterSettings& declared, const std::vector<GivenSetting>& given, std::ostream& err) {
  for (const GivenSetting& setting : given) {
    const std::u16string name = declared.NameOf(setting.name);
    const framework::SettingDescription* described = declared.Describe(name);
    // This uses the same filter as WarnAboutValuesNotTaken, but gives no kept value, since the
    // hand-over failed.
    if (!described || framework::TakesValue(*described, setting.value)) continue;
    Hint(err, Text(Say::kTakesValues, {com::Narrow(name), ValuesInWords(*described)}));
  }
}

}  // namespace tabulyx::host
