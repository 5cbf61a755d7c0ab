// Choosing the user's language in a test, as a user does: through
// TABULYX_LANG, put back as it was when the scope ends. Tests that pin the
// Chinese texts choose Chinese this way, whatever the machine's locale.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"

namespace tabulyx::testing {

inline constexpr char kChinese[] = "zh";
inline constexpr char kEnglish[] = "en";

class ScopedUserLanguage {
 public:
  explicit ScopedUserLanguage(const char* language) {
    if (const char* before = std::getenv("TABULYX_LANG")) before_ = before;
    ::setenv("TABULYX_LANG", language, 1);
  }
  ~ScopedUserLanguage() {
    if (before_) ::setenv("TABULYX_LANG", before_->c_str(), 1);
    else ::unsetenv("TABULYX_LANG");
  }
  ScopedUserLanguage(const ScopedUserLanguage&) = delete;
  ScopedUserLanguage& operator=(const ScopedUserLanguage&) = delete;

 private:
  std::optional<std::string> before_;
};

// Whether a text holds a Han character (the CJK ideographs and their
// extensions, the compatibility ideographs) or CJK punctuation and
// full-width forms.
inline bool HasHan(std::u16string_view text) {
  for (char16_t c : text) {
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xD840 && c <= 0xD87F))
      return true;
  }
  return false;
}

// The same over UTF-8 bytes.
inline bool HasHanUtf8(std::string_view bytes) { return HasHan(com::Widen(bytes)); }

}  // namespace tabulyx::testing
