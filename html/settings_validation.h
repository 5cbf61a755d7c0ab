// Checks of the HTML export's settings after each put of its Properties XML.
#pragma once
#include <cstdint>
#include <optional>

#include "framework/properties/export_properties.h"
#include "html/html_error.h"

namespace tabulyx::html {

// A refused setting: the message box an interactive export shows
// (`box_message_id` with the value as its insert) and the failure to report
// (message 2012 with the value and the property name, E_FAIL).
struct SettingsFailure {
  std::uint32_t box_message_id = 0;
  framework::Inserts box_inserts;
  HtmlError error;
};

// Checks PresentationStyle, LayoutStyle and DisplayOption, in this order,
// against their English names (case-insensitive); the first invalid one is
// reset to its default and returned as the failure. An unknown ChartType
// is reset to its default silently. A store that cannot read or reset a
// value fails with that code and no message of ours (the store reported).
std::optional<SettingsFailure> ValidateHtmlSettings(framework::CExportProperties& store);

}  // namespace tabulyx::html
