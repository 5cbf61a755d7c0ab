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

// The common shapes of formatted text, told well-formed without a parser
// (labels and annotations of large reports are tested one by one): text,
// start, end and empty-element tags with simple names and quoted
// attributes, and the five predefined entities. True only when a parser
// would accept the text as element content; anything outside these shapes
// (comments, CDATA, character references, prefixed or "xml" names, very
// deep nesting) answers false and is left to the parser.
class QuickMarkupCheck {
 public:
  explicit QuickMarkupCheck(std::u16string_view text) : t_(text) {}

  bool SurelyWellFormed() {
    while (i_ < t_.size()) {
      const char16_t c = t_[i_];
      if (c == u'<') {
        if (!Tag()) return false;
      } else if (c == u'&') {
        if (!Entity()) return false;
      } else if (c == u'>') {
        if (i_ >= 2 && t_[i_ - 1] == u']' && t_[i_ - 2] == u']') return false;  // "]]>" ends no CDATA here
        ++i_;
      } else if (!Character()) {
        return false;
      }
    }
    return depth_ == 0;
  }

 private:
  static bool NameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
  static bool NameChar(char16_t c) { return NameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }
  static bool Space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
  bool At(char16_t c) const { return i_ < t_.size() && t_[i_] == c; }
  void SkipSpace() {
    while (i_ < t_.size() && Space(t_[i_])) ++i_;
  }

  // A name without prefix that does not start with "xml" (reserved names
  // and namespace declarations are the parser's business).
  bool Name(std::u16string_view& name) {
    const size_t start = i_;
    if (i_ >= t_.size() || !NameStart(t_[i_])) return false;
    while (i_ < t_.size() && NameChar(t_[i_])) ++i_;
    name = t_.substr(start, i_ - start);
    return !(name.size() >= 3 && (name[0] | 0x20) == u'x' && (name[1] | 0x20) == u'm' && (name[2] | 0x20) == u'l');
  }

  bool Entity() {
    static constexpr std::u16string_view kPredefined[] = {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&apos;"};
    for (std::u16string_view entity : kPredefined) {
      if (t_.substr(i_, entity.size()) == entity) {
        i_ += entity.size();
        return true;
      }
    }
    return false;
  }

  // One character XML allows (a surrogate pair counts as one).
  bool Character() {
    const char16_t c = t_[i_];
    if (c < 0x20) {
      if (!Space(c)) return false;
    } else if (c >= 0xD800 && c <= 0xDBFF) {
      if (i_ + 1 >= t_.size() || t_[i_ + 1] < 0xDC00 || t_[i_ + 1] > 0xDFFF) return false;
      ++i_;
    } else if ((c >= 0xDC00 && c <= 0xDFFF) || c >= 0xFFFE) {
      return false;
    }
    ++i_;
    return true;
  }

  bool Tag() {
    ++i_;  // '<'
    std::u16string_view name;
    if (At(u'/')) {
      ++i_;
      if (!Name(name)) return false;
      SkipSpace();
      if (!At(u'>') || depth_ == 0 || open_[depth_ - 1] != name) return false;
      ++i_;
      --depth_;
      return true;
    }
    if (!Name(name)) return false;
    std::u16string_view attributes[kMaxAttributes];
    size_t count = 0;
    for (;;) {
      const size_t before = i_;
      SkipSpace();
      if (At(u'>')) {
        ++i_;
        if (depth_ == kMaxDepth) return false;
        open_[depth_++] = name;
        return true;
      }
      if (At(u'/')) {
        ++i_;
        if (!At(u'>')) return false;
        ++i_;
        return true;
      }
      std::u16string_view attribute;
      if (i_ == before || !Name(attribute) || count == kMaxAttributes) return false;
      for (size_t k = 0; k < count; ++k) {
        if (attributes[k] == attribute) return false;
      }
      attributes[count++] = attribute;
      SkipSpace();
      if (!At(u'=')) return false;
      ++i_;
      SkipSpace();
      if (!At(u'"') && !At(u'\'')) return false;
      const char16_t quote = t_[i_++];
      while (i_ < t_.size() && t_[i_] != quote) {
        if (t_[i_] == u'<') return false;
        if (t_[i_] == u'&' ? !Entity() : !Character()) return false;
      }
      if (i_ >= t_.size()) return false;
      ++i_;
    }
  }

  static constexpr size_t kMaxDepth = 32;
  static constexpr size_t kMaxAttributes = 16;
  std::u16string_view t_;
  size_t i_ = 0;
  std::u16string_view open_[kMaxDepth];
  size_t depth_ = 0;
};

}  // namespace

bool IsWellFormed(std::u16string_view text) {
  if (text.find_first_of(u"&<>'") == std::u16string_view::npos) return true;
  if (QuickMarkupCheck(text).SurelyWellFormed()) return true;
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
