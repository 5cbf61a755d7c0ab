// Boolean, integer and enumeration attributes, read strictly.
#include "document/attribute_reader.h"

#include <algorithm>
#include <limits>

#include "document/load_error.h"
#include "platform/com/bstr.h"

namespace tabulyx::document {
namespace {

// Inserts are cut so that the message stays readable for absurd values.
std::u16string Cut(std::u16string_view text) {
  // Inserts longer than 49 UTF-16 units keep 49 units, or 48 when unit 49 is a high surrogate. For
  // example, a 60-unit value whose 49th unit is 0xD83D keeps 48 units.
  constexpr size_t kMaxInsert = 49;
  if (text.size() <= kMaxInsert) return std::u16string(text);
  size_t size = kMaxInsert;
  const char16_t last = text[size - 1];
  if (last >= 0xD800 && last <= 0xDBFF) --size;  // keep a pair whole
  return std::u16string(text.substr(0, size));
}

}  // namespace

void ThrowInvalidValue(std::u16string_view value, std::u16string_view name) {
  throw LoadFailure{Message{kMessageInvalidValue, {Cut(value), Cut(name)}}};
}

bool ReadBoolean(const xml::SaxAttributes& attributes, std::u16string_view name, bool fallback) {
  const auto value = attributes.Find(name);
  // An absent attribute gives the fallback. A present value must match exactly and in case, so
  // "True" throws.
  if (!value) return fallback;
  if (*value == u"true") return true;
  if (*value == u"false") return false;
  // ThrowInvalidValue never returns, so no return statement follows it.
  ThrowInvalidValue(*value, name);
}

std::int32_t ParseInteger(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  // kLimit is 2147483648, the magnitude of INT32_MIN. Saturating there lets "-2147483648" come out
  // exact, while positive values are clamped one lower below.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > kLimit) value = kLimit;  // saturate instead of overflowing
  }
  // The magnitude is at most 2147483648, so "-99999999999" gives INT32_MIN, and a lone "-" gives
  // 0.
  if (negative) return static_cast<std::int32_t>(-value);
  // For example, "3000000000" saturates at 2147483648 and is clamped to 2147483647, while "12ab"
  // stops at the letter and gives 12.
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

std::int32_t ReadInteger(const xml::SaxAttributes& attributes, std::u16string_view name, std::int32_t fallback) {
  const auto value = attributes.Find(name);
  return value ? ParseInteger(*value) : fallback;
}

unsigned ReadEnumeration(const xml::SaxAttributes& attributes, std::u16string_view name,
                         std::span<const std::u16string_view> names, unsigned fallback) {
  const auto value = attributes.Find(name);
  if (!value) return fallback;
  for (unsigned i = 0; i < names.size(); ++i) {
    // The position of the first matching name is the result. Only ASCII letters are compared
    // without regard to case.
    if (com::EqualsIgnoreAsciiCase(names[i], *value)) return i;
  }
  ThrowInvalidValue(*value, name);
}

}  // namespace tabulyx::document
