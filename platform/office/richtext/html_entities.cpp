// Named references come from libxml2's HTML 4 entity table.
#include "platform/office/richtext/html_entities.h"

#include <libxml/HTMLparser.h>

#include <string>

namespace tabulyx::office::richtext {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// ReadNamed rejects a longer name before the table lookup, so a long run of letters before a ";"
// costs no lookup.
constexpr size_t kLongestEntityName = 8;  // "thetasym"

void AppendCodePoint(std::u16string& out, char32_t c) {
  // NUL, values past U+10FFFF and surrogate code points all become U+FFFD.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Splits into a surrogate pair, e.g. U+1F600: c = 0xF600, high 0xD800 + 0x3D = 0xD83D, low
    // 0xDC00 + 0x200 = 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

int DigitValue(char16_t c, int base) {
  // Any non-digit maps to 99, which is at least any base used, so it gives -1 just like a digit
  // too large for the base.
  int v = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                            : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99;
  return v < base ? v : -1;
}

// A numeric reference at text[at] ("&#..."); the characters used, 0 when it
// is not one.
size_t ReadNumeric(std::u16string_view text, size_t at, std::u16string& out) {
  size_t i = at + 2;
  int base = 10;
  if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) { base = 16; ++i; }
  size_t digits = i;
  char32_t value = 0;
  while (i < text.size() && DigitValue(text[i], base) >= 0) {
    // Digits past U+10FFFF are still consumed but no longer added, so the value cannot overflow
    // and ends above U+10FFFF, which gives U+FFFD.
    if (value <= 0x10FFFF) value = value * base + static_cast<char32_t>(DigitValue(text[i], base));
    ++i;
  }
  // "&#" or "&#x" with no digit is no reference; the caller keeps the "&".
  if (i == digits) return 0;
  if (i < text.size() && text[i] == u';') ++i;
  AppendCodePoint(out, value);
  return i - at;
}

// A named reference at text[at] ("&name;"); the characters used, 0 when it
// names nothing.
size_t ReadNamed(std::u16string_view text, size_t at, std::u16string& out) {
  size_t end = text.find(u';', at + 1);
  // The name must end with ";", be non-empty and be no longer than kLongestEntityName.
  if (end == std::u16string_view::npos || end == at + 1 || end - at - 1 > kLongestEntityName) return 0;
  std::string name;
  for (size_t i = at + 1; i < end; ++i) {
    char16_t c = text[i];
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return 0;
    name += static_cast<char>(c);
  }
  // "apos" is not in the HTML 4 table, so it is handled here.
  if (name == "apos") {
    out += u'\'';
  } else if (const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()))) {
    AppendCodePoint(out, entity->value);
  } else {
    return 0;
  }
  return end + 1 - at;
}

}  // namespace

std::u16string ResolveEntities(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t amp = text.find(u'&', i);
    if (amp == std::u16string_view::npos) amp = text.size();
    out.append(text.substr(i, amp - i));
    if (amp == text.size()) break;
    size_t used = amp + 1 < text.size() && text[amp + 1] == u'#' ? ReadNumeric(text, amp, out)
                                                                  : ReadNamed(text, amp, out);
    // Only the "&" is emitted and scanning resumes right after it, so "&&amp;" gives "&&".
    if (used == 0) {
      out += u'&';
      used = 1;
    }
    i = amp + used;
  }
  return out;
}

}  // namespace tabulyx::office::richtext
