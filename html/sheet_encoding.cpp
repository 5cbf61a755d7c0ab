// Telling UTF-16 from UTF-8 in a sheet file and decoding it.
#include "html/sheet_encoding.h"

#include <cstddef>

#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// Without a mark: UTF-8 text never holds a zero byte, while UTF-16 text of
// CSS (mostly ASCII) has one in every other byte; the side holding more
// zeros is the high byte of each code unit.
Encoding GuessEncoding(std::string_view bytes) {
  if (bytes.size() >= 2) {
    auto b0 = static_cast<unsigned char>(bytes[0]);
    auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) return Encoding::Utf16LittleEndian;
    if (b0 == 0xFE && b1 == 0xFF) return Encoding::Utf16BigEndian;
  }
  if (bytes.size() % 2 != 0) return Encoding::Utf8;
  std::size_t zero_even = 0;
  std::size_t zero_odd = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    if (bytes[i] == '\0') ++zero_even;
    if (bytes[i + 1] == '\0') ++zero_odd;
  }
  if (zero_odd == 0 && zero_even == 0) return Encoding::Utf8;
  return zero_odd >= zero_even ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
}

std::u16string FromUtf16LittleEndian(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

}  // namespace

std::optional<std::u16string> DecodeSheetBytes(std::string_view bytes) {
  std::u16string text;
  switch (GuessEncoding(bytes)) {
    case Encoding::Utf16BigEndian:
      return std::nullopt;
    case Encoding::Utf16LittleEndian:
      text = FromUtf16LittleEndian(bytes);
      break;
    case Encoding::Utf8:
      text = com::Widen(bytes);
      break;
  }
  if (!text.empty() && text.front() == u'\xFEFF') text.erase(0, 1);
  return text;
}

}  // namespace tabulyx::html
