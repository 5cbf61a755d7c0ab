// Reading the host's input documents: files in UTF-8 or UTF-16 (with a
// byte-order mark), as the text the exporters take.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::host {

// Decodes bytes by their byte-order mark (UTF-16LE, UTF-16BE, UTF-8) and as
// UTF-8 without one. An odd number of UTF-16 bytes drops the last byte.
std::u16string DecodeText(std::string_view bytes);

// Reads a file ("-": standard input) and decodes it; nullopt with `error`
// when it cannot be read.
std::optional<std::u16string> ReadTextFile(const std::string& path, std::string& error);

}  // namespace tabulyx::host
