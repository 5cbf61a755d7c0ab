/*
 * Converts an HTML fragment to slide text in two passes: break tags become '\n' before the
 * exporter strips the markup, then each CRLF, CR or LF becomes '\v'. TitleFontSize picks one of
 * four sizes by length thresholds.
 */
#include "powerpoint/slide_text.h"

namespace tabulyx::powerpoint {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The length of a break tag ("<br>", "<BR />", "<br/>") at `at`; 0 for none.
size_t BreakTagAt(std::u16string_view text, size_t at) {
  // Example: "<BR />" matches b and r in any case, skips the space, takes the slash and returns 6,
  // while "<bra>" returns 0.
  if (at + 3 > text.size() || text[at] != u'<' || Lower(text[at + 1]) != u'b' || Lower(text[at + 2]) != u'r') return 0;
  size_t i = at + 3;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i < text.size() && text[i] == u'/') ++i;
  return i < text.size() && text[i] == u'>' ? i + 1 - at : 0;
}

}  // namespace

std::u16string SlideText(std::u16string_view html, excel::ExportCallbacks& exporter) {
  // Breaks become new lines, which the plain text keeps.
  std::u16string marked;
  marked.reserve(html.size());
  for (size_t i = 0; i < html.size();) {
    if (const size_t tag = BreakTagAt(html, i); tag > 0) {
      marked += u'\n';
      i += tag;
    } else {
      marked += html[i++];
    }
  }
  std::u16string plain = exporter.GetTextFromHtml(marked);
  std::u16string text;
  text.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // The CR of a CRLF pair is dropped, so the pair yields a single '\v'.
    if (plain[i] == u'\r' && i + 1 < plain.size() && plain[i + 1] == u'\n') continue;
    text += plain[i] == u'\n' || plain[i] == u'\r' ? u'\v' : plain[i];
  }
  return text;
}

double TitleFontSize(size_t length) { return length <= 50 ? 32 : length <= 100 ? 28 : length <= 200 ? 20 : 16; }

}  // namespace tabulyx::powerpoint
