// The theme part of an Office document: the colour scheme (charts and
// shapes without colours of their own take its accents, text its dark 1)
// and the fonts (Arial as heading and body font), shared by workbooks and
// presentations.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::drawingml {

inline constexpr std::string_view kThemeContentType = "application/vnd.openxmlformats-officedocument.theme+xml";

std::string ThemePartXml();

}  // namespace tabulyx::office::drawingml
