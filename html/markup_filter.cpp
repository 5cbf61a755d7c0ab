// The allow-list filter over the SAX reader.
#include "html/markup_filter.h"

#include <array>

#include "platform/com/bstr.h"
#include "platform/xml/root_fragment.h"
#include "platform/xml/sax_reader.h"

namespace tabulyx::html {
namespace {

// Tags outside this list are dropped, but their text is kept.
constexpr std::array<std::u16string_view, 12> kAllowedElements = {
    u"b", u"i", u"u", u"em", u"strong", u"sub", u"sup", u"br", u"font", u"span", u"p", u"div"};
constexpr std::array<std::u16string_view, 5> kAllowedAttributes = {u"style", u"face", u"size", u"color", u"class"};
// Elements whose content is itself active or embedded: gone whole.
constexpr std::array<std::u16string_view, 17> kDroppedWithContent = {
    u"script", u"style",  u"iframe", u"object", u"embed",  u"applet", u"noscript", u"template", u"frame",
    u"frameset", u"svg", u"math",   u"form",   u"select", u"textarea", u"head",   u"title"};

template <size_t N>
bool Contains(const std::array<std::u16string_view, N>& list, std::u16string_view name) {
  for (auto item : list)
    if (item == name) return true;
  return false;
}

// A style declaration list that can only format: nothing that loads a
// resource, runs script or hides such behind escapes.
bool IsHarmlessStyle(std::u16string_view style) {
  // Matching is by substring on ASCII-lowercased text. Any hit drops the whole style attribute,
  // while the rest of the element stays.
  const std::u16string lowered = com::AsciiLowered(style);
  for (std::u16string_view bad : {u"expression", u"url(", u"javascript:", u"vbscript:", u"behavior", u"-moz-binding",
                                  u"@import", u"\\", u"<", u"&"}) {
    if (lowered.find(bad) != std::u16string::npos) return false;
  }
  return true;
}

void AppendEscaped(std::u16string& out, std::u16string_view text, bool attribute) {
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"':
        // Quotes are escaped only inside attribute values, which are always written in double
        // quotes.
        if (attribute) {
          out += u"&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
}

class Filter : public xml::SaxContentHandler {
 public:
  com::HRESULT StartElement(std::u16string_view raw_name, const xml::SaxAttributes& attributes) override {
    ++depth_;
    // Depth 1 is the root element that WrapInRoot adds around the fragment.
    if (depth_ == 1) return com::S_OK;  // the wrapper
    const std::u16string name = com::AsciiLowered(raw_name);
    if (dropped_depth_ > 0 || Contains(kDroppedWithContent, name)) {
      // Only the outermost dropped element is recorded. Nested elements, allowed ones included,
      // are skipped until the end tag at that same depth.
      if (dropped_depth_ == 0) dropped_depth_ = depth_;
      return com::S_OK;
    }
    if (!Contains(kAllowedElements, name)) return com::S_OK;  // tags go, text stays
    out_ += u'<';
    out_ += name;
    for (size_t i = 0; i < attributes.Count(); ++i) {
      const std::u16string attribute = com::AsciiLowered(attributes.LocalName(i));
      if (!Contains(kAllowedAttributes, attribute)) continue;
      if (attribute == u"style" && !IsHarmlessStyle(attributes.Value(i))) continue;
      out_ += u' ';
      out_ += attribute;
      out_ += u"=\"";
      AppendEscaped(out_, attributes.Value(i), true);
      out_ += u'"';
    }
    out_ += name == u"br" ? u"/>" : u">";
    return com::S_OK;
  }

  com::HRESULT EndElement(std::u16string_view raw_name) override {
    // The post-decrement gives the closing element's own depth, which matches what StartElement
    // compared.
    const int depth = depth_--;
    if (depth == 1) return com::S_OK;
    if (dropped_depth_ > 0) {
      if (dropped_depth_ == depth) dropped_depth_ = 0;
      return com::S_OK;
    }
    const std::u16string name = com::AsciiLowered(raw_name);
    // br is written self-closing, so it gets no end tag.
    if (Contains(kAllowedElements, name) && name != u"br") out_ += u"</" + name + u">";
    return com::S_OK;
  }

  com::HRESULT Characters(std::u16string_view text) override {
    if (dropped_depth_ == 0) AppendEscaped(out_, text, false);
    return com::S_OK;
  }

  std::u16string& text() { return out_; }

 private:
  std::u16string out_;
  int depth_ = 0;
  int dropped_depth_ = 0;  // depth of the dropped element we are inside, 0 when none
};

}  // namespace

std::optional<std::u16string> FilterMarkup(std::u16string_view fragment) {
  // Most texts (every number of a grid) hold no mark-up at all: nothing to
  // parse, nothing to escape.
  if (fragment.find_first_of(u"<>&") == std::u16string_view::npos) return std::u16string(fragment);
  Filter filter;
  xml::SaxReader reader;
  reader.SetContentHandler(&filter);
  // A fragment that does not parse gives nullopt. Nothing partial is returned.
  if (com::Failed(reader.Parse(xml::WrapInRoot(fragment)))) return std::nullopt;
  return std::move(filter.text());
}

}  // namespace tabulyx::html
