// libxml2 hands out its UTF-8 text as unsigned chars.
#pragma once
#include <libxml/xmlstring.h>

namespace tabulyx::xml {

inline const char* AsChars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

}  // namespace tabulyx::xml
