/*
 * Copies the pattern one character at a time and expands each "%" sequence; a "%" as the last
 * character is kept as it is.
 */
#include "framework/messages/insert_formatter.h"

namespace tabulyx::framework {

std::u16string FormatInserts(std::u16string_view p, const std::vector<std::u16string>& inserts) {
  std::u16string out;
  out.reserve(p.size() + 32);
  for (size_t i = 0; i < p.size(); ++i) {
    char16_t c = p[i];
    if (c != u'%' || i + 1 >= p.size()) {
      out += c;
      continue;
    }
    char16_t n = p[++i];
    if (n >= u'1' && n <= u'9') {
      size_t index = n - u'0';
      // An index takes at most two digits: "%123" takes insert 12 followed by a literal "3".
      if (i + 1 < p.size() && p[i + 1] >= u'0' && p[i + 1] <= u'9') index = index * 10 + (p[++i] - u'0');
      if (i + 1 < p.size() && p[i + 1] == u'!') {
        size_t close = p.find(u'!', i + 2);
        // Without a closing "!" the position stays put, so the "!" and the format letter are
        // copied as text.
        if (close != std::u16string_view::npos) i = close;
      }
      if (index <= inserts.size()) out += inserts[index - 1];
      continue;
    }
    switch (n) {
      case u'0': return out;
      case u'n': out += u"\r\n"; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'b': out += u' '; break;
      default: out += n; break;  // "%%", "%.", "%!" and anything else
    }
  }
  return out;
}

}  // namespace tabulyx::framework
