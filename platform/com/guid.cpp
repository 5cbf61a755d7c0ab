/*
 * Converts GUIDs to and from their text form. ToString prints uppercase hex fields inside braces.
 * ParseGuid accepts 36 characters, or 38 with braces, checks the four hyphens and reads each field
 * with ReadHex. GuidOf turns a constant text into a Guid and aborts the process when the text does
 * not parse.
 */
#include "platform/com/guid.h"

#include <cstdio>
#include <cstdlib>

#include "platform/com/bstr.h"

namespace tabulyx::com {
namespace {

// Reads exactly `digits` hex digits starting at `pos`. The caller must keep that range inside `s`;
// ParseGuid does this by checking the length first.
bool ReadHex(std::u16string_view s, size_t pos, size_t digits, std::uint64_t& out) {
  out = 0;
  for (size_t i = 0; i < digits; ++i) {
    int v = HexDigitValue(s[pos + i]);
    if (v < 0) return false;
    out = out * 16 + static_cast<unsigned>(v);
  }
  return true;
}

}  // namespace

std::u16string ToString(const Guid& g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return Widen(buf);
}

std::optional<Guid> ParseGuid(std::u16string_view s) {
  if (s.size() == 38 && s.front() == u'{' && s.back() == u'}') s = s.substr(1, 36);
  if (s.size() != 36 || s[8] != u'-' || s[13] != u'-' || s[18] != u'-' || s[23] != u'-') return std::nullopt;
  Guid g;
  std::uint64_t v = 0;
  if (!ReadHex(s, 0, 8, v)) return std::nullopt;
  g.data1 = static_cast<std::uint32_t>(v);
  if (!ReadHex(s, 9, 4, v)) return std::nullopt;
  g.data2 = static_cast<std::uint16_t>(v);
  if (!ReadHex(s, 14, 4, v)) return std::nullopt;
  g.data3 = static_cast<std::uint16_t>(v);
  // Offsets of the eight data4 bytes: two come before the hyphen at 23 and six come after it.
  const size_t pos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(s, pos[i], 2, v)) return std::nullopt;
    g.data4[i] = static_cast<std::uint8_t>(v);
  }
  return g;
}

Guid GuidOf(std::string_view text) {
  auto g = ParseGuid(Widen(text));
  if (!g) std::abort();
  return *g;
}

}  // namespace tabulyx::com
