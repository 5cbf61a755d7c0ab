// The Office engine's PowerPoint as a registered class: the class id hosts
// create it by (PowerPoint's own), and its program id.
#pragma once

#include "platform/com/guid.h"

namespace tabulyx::office::powerpoint {

// {91493441-5A91-11CF-8700-00AA0060263B}
inline const com::Guid CLSID_PowerPointApplication{
    0x91493441, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
inline constexpr char16_t kPowerPointProgId[] = u"PowerPoint.Application";

}  // namespace tabulyx::office::powerpoint
