// The theme part every Office document carries (a:theme): the Office colour
// scheme and Arial as the theme fonts. Charts without colours of their own
// take the accents, so a package with charts needs it.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::drawingml {

inline constexpr std::string_view kThemeContentType = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr std::string_view kThemeRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";

// The whole part, XML declaration included; always the same bytes.
std::string ThemePartXml();

}  // namespace tabulyx::office::drawingml
