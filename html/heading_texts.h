// The texts a heading shows, for the grid and the charts alike.
#pragma once
#include <string_view>

#include "html/grid_layout.h"
#include "html/render_settings.h"

namespace tabulyx::html {

// The variable text of an axis heading: with UseVariableLabels its axis's
// label, or its name when the label is empty; without, its name. Formatted
// text.
std::u16string_view VariableText(const GridHeading& heading, const RenderSettings& settings);

// The element text of an element heading: for a "Profile" element the label
// when UseVariableLabels is on, for any other element the label when
// UseElementLabels is on; otherwise the heading's name. An empty label stays
// empty. Formatted text.
std::u16string_view ElementText(const GridHeading& heading, const RenderSettings& settings);

}  // namespace tabulyx::html
