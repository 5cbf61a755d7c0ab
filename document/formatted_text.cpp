// Well-formedness test by a handler-less parse, and escaping of literal text.
#include "document/formatted_text.h"

#include <cstdio>

#include "platform/xml/sax_reader.h"

namespace tabulyx::document {
namespace {

void AppendReference(std::u16string& out, unsigned code, bool six_digits) {
  char buffer[16];
  const int length = std::snprintf(buffer, sizeof buffer, six_digits ? "&#x%06X;" : "&#x%04X;", code);
  out.append(buffer, buffer + length);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Collects character data; a "br" element stands for a line break.
class PlainTextCollector final : public xml::SaxContentHandler {
 public:
  explicit PlainTextCollector(std::u16string& out) : out_(out) {}
  com::HRESULT StartElement(std::u16string_view local_name, const xml::SaxAttributes&) override {
    if (local_name.size() == 2 && (local_name[0] | 0x20) == u'b' && (local_name[1] | 0x20) == u'r') out_ += u'\n';
    return com::S_OK;
  }
  com::HRESULT EndElement(std::u16string_view) override { return com::S_OK; }
  com::HRESULT Characters(std::u16string_view text) override {
    out_.append(text);
    return com::S_OK;
  }

 private:
  std::u16string& out_;
};

}  // namespace

bool IsWellFormed(std::u16string_view text) {
  if (text.find_first_of(u"&<>'") == std::u16string_view::npos) return true;
  std::u16string wrapped;
  wrapped.reserve(text.size() + 7);
  wrapped.append(u"<r>").append(text).append(u"</r>");
  xml::SaxReader reader;  // no handlers: only well-formedness is checked
  return reader.Parse(wrapped) == com::S_OK;
}

std::u16string EscapeText(std::u16string_view text, bool escape_quotes) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'&': out.append(u"&amp;"); continue;
      case u'<': out.append(u"&lt;"); continue;
      case u'>': out.append(u"&gt;"); continue;
      case u'"':
        if (escape_quotes) { out.append(u"&quot;"); continue; }
        break;
      case u'\'':
        if (escape_quotes) { out.append(u"&apos;"); continue; }
        break;
      default:
        break;
    }
    if (c >= 32 && c <= 126) {
      out.push_back(c);
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      const unsigned code = 0x10000 + ((unsigned{c} - 0xD800) << 10) + (unsigned{text[i + 1]} - 0xDC00);
      AppendReference(out, code, true);
      ++i;
    } else {
      AppendReference(out, c, false);
    }
  }
  return out;
}

std::u16string_view NormaliseFormatted(std::u16string_view text, std::u16string& scratch) {
  if (IsWellFormed(text)) return text;
  scratch = EscapeText(text, false);
  return scratch;
}

std::u16string PlainText(std::u16string_view text) {
  if (text.find_first_of(u"&<") == std::u16string_view::npos) return std::u16string(text);
  std::u16string wrapped;
  wrapped.reserve(text.size() + 7);
  wrapped.append(u"<r>").append(text).append(u"</r>");
  std::u16string plain;
  PlainTextCollector collector(plain);
  xml::SaxReader reader;
  reader.SetContentHandler(&collector);
  if (reader.Parse(wrapped) != com::S_OK) return std::u16string(text);
  return plain;
}

}  // namespace tabulyx::document
