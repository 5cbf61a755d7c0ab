/*
 * Turns input documents into UTF-16 text. ReadTextFile collects the raw bytes from a file or from
 * standard input, and DecodeText chooses the encoding from a byte-order mark, falling back to
 * UTF-8.
 */
#include "tools/tabulyx-export/input_text.h"

#include "tools/tabulyx-export/host_texts.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::host {

std::u16string DecodeText(std::string_view bytes) {
  // Pairs bytes into UTF-16 units, taking the high byte first for big-endian. The loop needs i + 1
  // < size, so an odd trailing byte is dropped. For example, FF FE 41 00 decodes to the single
  // unit 0x0041.
  auto utf16 = [&](size_t start, bool big_endian) {
    std::u16string out;
    out.reserve((bytes.size() - start) / 2);
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
      auto lo = static_cast<unsigned char>(bytes[i + (big_endian ? 1 : 0)]);
      auto hi = static_cast<unsigned char>(bytes[i + (big_endian ? 0 : 1)]);
      out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
  };
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return utf16(2, false);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return utf16(2, true);
  // The UTF-8 mark is stripped so that it does not end up as a character at the start of the text.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return com::Widen(bytes);
}

std::optional<std::u16string> ReadTextFile(const std::string& path, std::string& error) {
  std::string bytes;
  if (path == "-") {
    // "-" reads standard input to its end.
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else if (!fs::ReadFile(com::Widen(path), bytes)) {
    // The message names the path and adds the system's reason from strerror(errno).
    error = Text(Say::kCannotRead, {path, std::strerror(errno)});
    return std::nullopt;
  }
  return DecodeText(bytes);
}

}  // namespace tabulyx::host
