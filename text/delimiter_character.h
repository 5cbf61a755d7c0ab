// The character a stored delimiter code stands for.
#pragma once
#include <cstdint>
#include <optional>

namespace tabulyx::text {

// The delimiter character of a 16-bit delimiter code. Codes 0 to 32767 are
// that UTF-16 code unit. A negative code is a byte of the ANSI code page
// stored sign-extended (128 to 255 as -128 to -1); only its low byte counts,
// as in the custom delimiter dialog, and that byte is read as Windows-1252
// would read it (0x80 is the euro sign, the five bytes Windows-1252 leaves
// undefined stay the C1 control of the same value). Never fails.
char16_t DelimiterCharacter(std::int16_t code);

// The other way: the byte a character has in that code page, sign-extended
// as the setting stores it (ASCII as is, "é" as -23, "€" as -128); nullopt
// for NUL and for characters the code page lacks.
std::optional<std::int16_t> DelimiterCode(char16_t character);

}  // namespace tabulyx::text
