// Maps LCIDs to ICU locales and caches each locale's number symbols.
#include "platform/com/locale_numbers.h"

#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace tabulyx::com {
namespace {

const NumberSymbols& EnUsSymbols() {
  static const NumberSymbols symbols{u".", u",", u"-", u"+", u"$"};
  return symbols;
}

// The process locale's name as the C library sees it; a program that never
// called setlocale reports "C", so the environment is consulted in POSIX order.
std::string ProcessLocaleName() {
  const char* name = std::setlocale(LC_NUMERIC, nullptr);
  if (name != nullptr && *name != '\0' && std::strcmp(name, "C") != 0 &&
      std::strcmp(name, "POSIX") != 0) {
    return name;
  }
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// "de_DE.UTF-8@euro" -> 1031; the C locale and names ICU cannot place -> 1033.
LCID LcidFromPosixName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return LOCALE_EN_US;
  LCID lcid = uloc_getLCID(std::string(name).c_str());
  return lcid == 0 ? LOCALE_EN_US : lcid;
}

std::u16string ReadSymbol(const UNumberFormat* format, UNumberFormatSymbol which,
                          const std::u16string& fallback) {
  UChar buffer[32];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = unum_getSymbol(format, which, buffer, 32, &status);
  if (U_FAILURE(status) || length <= 0 || length > 32) return fallback;
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length));
}

NumberSymbols LoadSymbols(LCID lcid) {
  const NumberSymbols& en = EnUsSymbols();
  std::string locale = IcuLocaleName(lcid);
  UErrorCode status = U_ZERO_ERROR;
  UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, locale.c_str(), nullptr, &status);
  if (U_FAILURE(status) || format == nullptr) {
    if (format != nullptr) unum_close(format);
    return en;
  }
  NumberSymbols symbols{
      ReadSymbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL, en.decimal),
      ReadSymbol(format, UNUM_GROUPING_SEPARATOR_SYMBOL, en.group),
      ReadSymbol(format, UNUM_MINUS_SIGN_SYMBOL, en.negative),
      ReadSymbol(format, UNUM_PLUS_SIGN_SYMBOL, en.positive),
      ReadSymbol(format, UNUM_CURRENCY_SYMBOL, en.currency),
  };
  unum_close(format);
  return symbols;
}

}  // namespace

LCID ResolveLcid(LCID lcid) {
  if (lcid != LOCALE_NEUTRAL && lcid != LOCALE_USER_DEFAULT && lcid != LOCALE_SYSTEM_DEFAULT) {
    return lcid;
  }
  // The name rarely changes, so remember the last mapping per thread and skip
  // the ICU lookup while it holds.
  thread_local std::string last_name;
  thread_local LCID last_lcid = 0;
  std::string name = ProcessLocaleName();
  if (last_lcid == 0 || name != last_name) {
    last_lcid = LcidFromPosixName(name);
    last_name = std::move(name);
  }
  return last_lcid;
}

std::string IcuLocaleName(LCID lcid) {
  lcid = ResolveLcid(lcid);
  if (lcid == LOCALE_INVARIANT) return "en_US";
  char name[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof name) ||
      std::strcmp(name, "root") == 0) {
    return "en_US";
  }
  return std::string(name, static_cast<size_t>(length));
}

const NumberSymbols& SymbolsForLcid(LCID lcid) {
  lcid = ResolveLcid(lcid);
  if (lcid == LOCALE_EN_US || lcid == LOCALE_INVARIANT) return EnUsSymbols();

  // Conversions run for every cell of a report: a per-thread memo of the last
  // locale avoids even the lock on the common path.
  thread_local LCID last_lcid = LOCALE_EN_US;
  thread_local const NumberSymbols* last = nullptr;
  if (last != nullptr && last_lcid == lcid) return *last;

  // Entries are never removed, so references handed out stay valid; the map
  // is deliberately leaked to stay usable during static destruction.
  static std::mutex mutex;
  static auto* cache = new std::unordered_map<LCID, NumberSymbols>();
  std::lock_guard<std::mutex> lock(mutex);
  auto found = cache->find(lcid);
  if (found == cache->end()) found = cache->emplace(lcid, LoadSymbols(lcid)).first;
  last_lcid = lcid;
  last = &found->second;
  return found->second;
}

}  // namespace tabulyx::com
