// The character a stored delimiter code stands for.
#include "text/delimiter_character.h"

namespace tabulyx::text {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the bytes above map to U+00A0..U+00FF.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// A non-negative code is the character itself. A negative code is a signed byte, so only its low 8
// bits count: -23 gives byte 0xE9 and so U+00E9, while bytes 0x80 to 0x9F are looked up in the
// table.
char16_t DelimiterCharacter(std::int16_t code) {
  if (code >= 0) return static_cast<char16_t>(code);
  const auto byte = static_cast<std::uint8_t>(code & 0xFF);
  if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
  return static_cast<char16_t>(byte);
}

// This is the inverse: ASCII maps to itself, and a character found in the table or in
// U+00A0..U+00FF maps to its byte as a negative code, so U+00E9 gives -23. Zero and every other
// character have no code.
std::optional<std::int16_t> DelimiterCode(char16_t character) {
  if (character == 0) return std::nullopt;
  if (character < 0x80) return static_cast<std::int16_t>(character);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[i] == character) return static_cast<std::int16_t>(static_cast<std::int8_t>(0x80 + i));
  if (character >= 0xA0 && character <= 0xFF) return static_cast<std::int16_t>(static_cast<std::int8_t>(character));
  return std::nullopt;
}

}  // namespace tabulyx::text
