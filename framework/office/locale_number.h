// ConvertLocaleStringToDouble: a report's number text read in the export
// locale, so that "1.234,5" in a German report and "45%" both become numbers.
#pragma once
#include <string_view>

#include "platform/com/variant.h"

namespace tabulyx::framework {

// A double when `text` is a number in locale `lcid` with the locale's
// standard settings (the automation number grammar; 2048 is the system
// default locale); one trailing "%" divides it by 100. Otherwise the text
// unchanged as a string; empty text gives an empty string. Never fails.
com::Variant ConvertLocaleStringToDouble(std::u16string_view text, com::LCID lcid);

}  // namespace tabulyx::framework
