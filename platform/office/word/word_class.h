// The Office engine's Word as a registered class: the class id hosts create
// it by (Word.Application's own) and its program id.
#pragma once

#include "platform/com/guid.h"

namespace tabulyx::office::word {

// {000209FF-0000-0000-C000-000000000046}
inline const com::Guid CLSID_WordApplication{0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr char16_t kWordProgId[] = u"Word.Application";

}  // namespace tabulyx::office::word
