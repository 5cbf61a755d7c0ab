// Quoting of output texts: "text" with outer spaces dropped and quotes doubled.
#include "text/quote.h"

namespace tabulyx::text {

void AppendQuoted(std::u16string& out, std::u16string_view text) {
  // Only the space character is trimmed: tabs and other blanks in a label are
  // part of the text.
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) {
    text = {};
  } else {
    text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
  }
  out += u'"';
  for (char16_t c : text) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
}

std::u16string Quoted(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 2);
  AppendQuoted(out, text);
  return out;
}

std::u16string BareOrQuoted(std::u16string text, char16_t delimiter) {
  const char16_t unsafe[] = {delimiter, u'"', u'\r', u'\n', 0};
  if (text.find_first_of(std::u16string_view(unsafe, 4)) == std::u16string::npos) return text;
  return Quoted(text);
}

}  // namespace tabulyx::text
