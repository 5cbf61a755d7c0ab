// Helpers of the registry tests: export bytes from text and a self-removing temporary folder.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/registry/reg_value.h"

namespace tabulyx::registry::testing {

// `text` as a regedit file: byte-order mark and UTF-16LE.
inline std::string RegBytes(std::u16string_view text) { return "\xFF\xFE" + Utf16ToBytes(text); }

// A regedit file: header, empty line, then `body` (CRLF line ends expected).
inline std::string RegExport(std::u16string_view body) {
  return RegBytes(u"Windows Registry Editor Version 5.00\r\n\r\n" + std::u16string(body));
}

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tabulyx-registry-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::u16string File16(std::string_view name) const { return com::Widen(File(name)); }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tabulyx::registry::testing
