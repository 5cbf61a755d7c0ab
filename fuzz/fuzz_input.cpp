/*
 * Turns raw fuzzer bytes into a byte view, UTF-16 text and one selector byte, all taken from the
 * same data.
 */
#include "fuzz/fuzz_input.h"

#include "platform/com/bstr.h"

namespace tabulyx::fuzz {

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::u16string Text(const std::uint8_t* data, std::size_t size) {
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    std::u16string units;
    units.reserve((size - 2) / 2);
    // Units are read low byte first; 7 bytes give the mark and two units.
    for (std::size_t i = 2; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    return units;
  }
  return com::Widen(Bytes(data, size));
}

std::uint8_t Choice(const std::uint8_t* data, std::size_t size) {
  std::uint8_t sum = 0;
  // The sum wraps modulo 256, so every byte can change it.
  for (std::size_t i = 0; i < size; ++i) sum = static_cast<std::uint8_t>(sum * 31 + data[i]);
  return sum;
}

}  // namespace tabulyx::fuzz
