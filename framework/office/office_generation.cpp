/*
 * Decides whether the installed Excel is newer than version 11. It reads the default value of
 * Excel.Application's CurVer key from the registry and parses the number after the last dot.
 */
#include "framework/office/office_generation.h"

#include <string>

#include "platform/registry/active_registry.h"

namespace tabulyx::framework {
namespace {

constexpr size_t kMaxValueBytes = 260;
constexpr int kOffice2003Version = 11;

// The leading decimal number of `text` (after blanks, with a sign) as the
// C library reads it; 0 when there is none.
long LeadingInteger(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  long value = 0;
  // Digits stop being taken once the value reaches 100000, so a long run of digits cannot
  // overflow.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
    value = value * 10 + (text[i] - u'0');
  return negative ? -value : value;
}

}  // namespace

bool IsOffice2007OrLater() {
  registry::RegistryApi& reg = registry::ActiveRegistry();
  registry::Key key;
  registry::Value value;
  std::u16string text;
  // Any registry failure, a value over 260 bytes, or a value that does not read as a string means
  // the answer is false.
  if (reg.OpenKey(registry::RootKey(registry::Root::LocalMachine), u"SOFTWARE\\Classes\\Excel.Application\\CurVer",
                  registry::KEY_READ, key) != 0 ||
      reg.QueryValue(key, u"", value) != 0 || value.data.size() > kMaxValueBytes ||
      !registry::ReadString(value, text))
    return false;
  // For example, "Excel.Application.12" gives "12", and 12 > 11, so the result is true; text
  // without a dot is parsed whole.
  size_t dot = text.rfind(u'.');
  std::u16string_view version = dot == std::u16string::npos ? std::u16string_view(text)
                                                            : std::u16string_view(text).substr(dot + 1);
  return LeadingInteger(version) > kOffice2003Version;
}

}  // namespace tabulyx::framework
