// Validation of the HTML settings that name enumeration members.
#include "html/settings_validation.h"

#include <string>

#include "html/enum_names.h"

namespace tabulyx::html {
namespace {

SettingsFailure StoreFailure(com::HRESULT hr) { return SettingsFailure{0, {}, HtmlError{hr, 0, {}}}; }

// The property's value when it names no member of its enumeration.
std::optional<std::u16string> InvalidName(framework::CExportProperties& store, const char16_t* name,
                                          std::optional<SettingsFailure>& failure) {
  std::u16string value;
  if (com::HRESULT hr = store.GetString(name, &value); com::Failed(hr)) {
    failure = StoreFailure(hr);
    return std::nullopt;
  }
  if (EnumValueOf(name, value)) return std::nullopt;
  return value;
}

// One setting named after its enumeration: an invalid value is reset and
// refused with its box message.
std::optional<SettingsFailure> CheckName(framework::CExportProperties& store, const char16_t* name,
                                         std::uint32_t box_message_id) {
  std::optional<SettingsFailure> failure;
  std::optional<std::u16string> invalid = InvalidName(store, name, failure);
  if (!invalid) return failure;
  if (com::HRESULT hr = store.ResetToDefault(name); com::Failed(hr)) return StoreFailure(hr);
  return SettingsFailure{box_message_id, {*invalid}, HtmlError{com::E_FAIL, kMsgInvalidSetting, {*invalid, name}}};
}

}  // namespace

std::optional<SettingsFailure> ValidateHtmlSettings(framework::CExportProperties& store) {
  static constexpr std::pair<const char16_t*, std::uint32_t> kChecks[] = {
      {u"PresentationStyle", kMsgInvalidPresentationStyle},
      {u"LayoutStyle", kMsgInvalidLayoutStyle},
      {u"DisplayOption", kMsgInvalidDisplayOption},
  };
  for (const auto& [name, box_message_id] : kChecks) {
    if (auto failure = CheckName(store, name, box_message_id)) return failure;
  }
  // Chart types also come from older settings files; one the renderer does
  // not know simply falls back to the default chart.
  std::optional<SettingsFailure> failure;
  if (InvalidName(store, u"ChartType", failure)) {
    if (com::HRESULT hr = store.ResetToDefault(u"ChartType"); com::Failed(hr)) return StoreFailure(hr);
  }
  return failure;
}

}  // namespace tabulyx::html
