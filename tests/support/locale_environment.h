// The variables that choose the user's language, set for a scope as given
// (null: unset) and put back as they were afterwards.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace tabulyx::testing {

struct LocaleVariables {
  const char* tabulyx_lang = nullptr;
  const char* lc_all = nullptr;
  const char* lc_messages = nullptr;
  const char* lang = nullptr;
};

class ScopedLocaleVariables {
 public:
  explicit ScopedLocaleVariables(const LocaleVariables& values) {
    const char* wanted[4] = {values.tabulyx_lang, values.lc_all, values.lc_messages, values.lang};
    for (int i = 0; i < 4; ++i) {
      if (const char* before = std::getenv(kNames[i])) before_[i] = before;
      if (wanted[i]) ::setenv(kNames[i], wanted[i], 1);
      else ::unsetenv(kNames[i]);
    }
  }
  ~ScopedLocaleVariables() {
    for (int i = 0; i < 4; ++i) {
      if (before_[i]) ::setenv(kNames[i], before_[i]->c_str(), 1);
      else ::unsetenv(kNames[i]);
    }
  }
  ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
  ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

 private:
  static constexpr const char* kNames[4] = {"TABULYX_LANG", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> before_[4];
};

}  // namespace tabulyx::testing
