// Locale identifiers (LCIDs) and the number symbols each locale reads and writes.
#pragma once
#include <string>

#include "platform/com/variant.h"

namespace tabulyx::com {

constexpr LCID LOCALE_NEUTRAL = 0;
constexpr LCID LOCALE_INVARIANT = 0x7F;

// The symbols a locale uses in numbers, always the locale's defaults: user
// customisations of a locale are never consulted.
struct NumberSymbols {
  std::u16string decimal;   // decimal separator, e.g. u"." or u","
  std::u16string group;     // digit group separator, e.g. u"," or u"."
  std::u16string negative;  // negative sign, usually u"-"
  std::u16string positive;  // positive sign, usually u"+"
  std::u16string currency;  // currency symbol, e.g. u"$", u"€", u"CHF"
};

// Turns the default-locale placeholders (0, 1024 user default, 2048 system
// default) into the LCID of the process locale (LC_ALL, LC_NUMERIC, LANG);
// 1033 when that locale is "C"/"POSIX", unset or unknown. Other LCIDs are
// returned unchanged. Never fails.
LCID ResolveLcid(LCID lcid);

// The ICU locale name for an LCID after ResolveLcid ("de_DE" for 1031);
// "en_US" for the invariant locale and for LCIDs ICU does not know. Never fails.
std::string IcuLocaleName(LCID lcid);

// The number symbols of a locale (ResolveLcid applied first); the invariant
// locale and unknown LCIDs get en-US's. Read from ICU once per LCID and cached
// for the life of the process, so the reference stays valid. Thread-safe.
const NumberSymbols& SymbolsForLcid(LCID lcid);

}  // namespace tabulyx::com
