// The converter keeps a stack of open elements, each remembering the font
// in force before it opened; closing an element returns to that font (and
// closes whatever opened inside it and was left open).
#include "platform/office/richtext/html_rich_text.h"

#include <array>
#include <vector>

#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"
#include "platform/office/richtext/font_values.h"
#include "platform/office/richtext/html_tokenizer.h"

namespace tabulyx::office {
namespace {

using richtext::HtmlToken;

constexpr std::array<std::u16string_view, 14> kVoidElements{
    u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link", u"meta", u"param", u"source",
    u"track", u"wbr"};
constexpr std::array<std::u16string_view, 25> kBlockElements{
    u"address", u"article", u"aside", u"blockquote", u"center", u"dd", u"div", u"dl", u"dt", u"footer",
    u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"header", u"hr", u"li", u"ol", u"p", u"pre", u"table",
    u"tr", u"ul"};

template <size_t N>
bool Contains(const std::array<std::u16string_view, N>& list, std::u16string_view name) {
  for (std::u16string_view item : list)
    if (item == name) return true;
  return false;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

class Converter {
 public:
  void Take(const HtmlToken& token) {
    switch (token.kind) {
      case HtmlToken::Kind::Text: AddText(token.text); break;
      case HtmlToken::Kind::StartTag: Open(token); break;
      case HtmlToken::Kind::EndTag: Close(token.text); break;
    }
  }

  RichText Finish() {
    if (!line_.runs.empty()) EndLine();
    return std::move(lines_);
  }

 private:
  struct OpenElement {
    HtmlToken tag;
    RunFont font_before;
  };

  // Deeper nesting than this is read as text only: it bounds the work that
  // hostile mark-up can cause.
  static constexpr size_t kMaxOpenElements = 256;

  void Open(const HtmlToken& tag) {
    if (tag.text == u"br") {
      EndLine();
      return;
    }
    bool block = Contains(kBlockElements, tag.text);
    if (block) BreakLine();
    else if (tag.text == u"td" || tag.text == u"th") AddText(u" ");
    if (Contains(kVoidElements, tag.text) || tag.self_closing || open_.size() == kMaxOpenElements) return;
    open_.push_back({tag, font_});
    ApplyElement(tag, font_);
  }

  static void ApplyElement(const HtmlToken& tag, RunFont& font) {
    if (tag.text == u"b" || tag.text == u"strong") font.bold = true;
    else if (tag.text == u"i" || tag.text == u"em") font.italic = true;
    else if (tag.text == u"u" || tag.text == u"ins") font.underline = true;
    else if (tag.text == u"s" || tag.text == u"strike" || tag.text == u"del") font.strike = true;
    else if (tag.text == u"sup") font.position = TextPosition::Superscript;
    else if (tag.text == u"sub") font.position = TextPosition::Subscript;
    else if (tag.text == u"font") ApplyFontAttributes(tag, font);
    if (const std::u16string* style = tag.Attribute(u"style")) richtext::ApplyStyle(*style, font);
  }

  static void ApplyFontAttributes(const HtmlToken& tag, RunFont& font) {
    if (const std::u16string* face = tag.Attribute(u"face"))
      if (std::u16string family = richtext::FirstFontFamily(*face); !family.empty()) font.name = family;
    if (const std::u16string* size = tag.Attribute(u"size"))
      if (auto points = richtext::FontSizeToPoints(*size)) font.size = *points;
    if (const std::u16string* color = tag.Attribute(u"color"))
      if (auto rgb = richtext::ParseColor(*color)) font.color = rgb;
  }

  // Closes the innermost open element of that name. Elements opened inside
  // it and left open keep their formatting, as browsers reopen them.
  void Close(const std::u16string& name) {
    if (name == u"br") {  // browsers read "</br>" as "<br>"
      EndLine();
      return;
    }
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i].tag.text != name) continue;
      font_ = open_[i].font_before;
      open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
      for (size_t j = i; j < open_.size(); ++j) {
        open_[j].font_before = font_;
        ApplyElement(open_[j].tag, font_);
      }
      if (Contains(kBlockElements, name)) BreakLine();
      return;
    }
  }

  // Collapses white space: a run of it is one space, none at a line's start.
  void AddText(std::u16string_view text) {
    for (char16_t c : text) {
      if (IsSpace(c)) {
        if (line_.runs.empty() || pending_space_) continue;
        pending_space_ = true;
        space_font_ = font_;
        continue;
      }
      if (pending_space_) {
        Append(u' ', space_font_);
        pending_space_ = false;
      }
      Append(c, font_);
    }
  }

  void Append(char16_t c, const RunFont& font) {
    if (line_.runs.empty() || !(line_.runs.back().font == font)) line_.runs.push_back({u"", font});
    line_.runs.back().text += c;
  }

  // Ends the line when it has text (blocks do not make empty lines).
  void BreakLine() {
    if (!line_.runs.empty()) EndLine();
  }

  // Ends the line, empty or not; a space at its end is dropped.
  void EndLine() {
    pending_space_ = false;
    lines_.push_back(std::move(line_));
    line_ = RichTextLine();
  }

  RunFont font_;
  std::vector<OpenElement> open_;
  RichTextLine line_;
  RichText lines_;
  bool pending_space_ = false;
  RunFont space_font_;
};

}  // namespace

RichText HtmlToRichText(std::u16string_view html) {
  Converter converter;
  richtext::HtmlTokenizer tokenizer(html);
  HtmlToken token;
  while (tokenizer.Next(token)) converter.Take(token);
  return converter.Finish();
}

std::optional<RichText> RichTextFromHtmlFormat(std::string_view payload) {
  auto fragment = clipboard::ReadHtmlFragment(payload);
  if (!fragment) return std::nullopt;
  return HtmlToRichText(com::Widen(*fragment));
}

}  // namespace tabulyx::office
