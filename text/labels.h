// The display texts of variables and elements: labels or names per settings.
#pragma once
#include <string>

#include "platform/xml/dom.h"
#include "text/text_settings.h"

namespace tabulyx::text {

// A variable (axis) text: its Label when variable labels are in use and it
// has one, else its Name (empty when absent). Never fails.
std::u16string VariableText(xml::Node axis, const TextSettings& settings);

// A top-axis element text: its Label (empty when absent) when element labels
// are in use, else its Name; in a profile table the variable-label setting
// decides instead. Never fails.
std::u16string TopElementText(xml::Node element, const TextSettings& settings, bool profile_table);

// A side-axis element text: its Label when element labels are in use and it
// has one, else its Name. Never fails.
std::u16string SideElementText(xml::Node element, const TextSettings& settings);

}  // namespace tabulyx::text
