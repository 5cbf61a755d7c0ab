// The declaration every XML part of a package starts with.
#pragma once
#include <string_view>

namespace tabulyx::office::package {

// The XML declaration Office writes at the top of every part.
inline constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

}  // namespace tabulyx::office::package
