// The tokenizer follows the browsers' reading of tags in outline: a tag
// opens with "<" and a letter (or "</" and a letter), attributes are
// name[=value] with quoted or bare values, and anything else after "<!" or
// "<?" is skipped up to the next ">".
#include "platform/office/richtext/html_tokenizer.h"

#include "platform/com/bstr.h"
#include "platform/office/richtext/html_entities.h"

namespace tabulyx::office::richtext {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Elements whose content is not mark-up and is not shown.
bool HasRawContent(std::u16string_view name) {
  // Textarea is treated as raw content too, so its content is skipped as well.
  return name == u"script" || name == u"style" || name == u"title" || name == u"textarea";
}

}  // namespace

const std::u16string* HtmlToken::Attribute(std::u16string_view name) const {
  // Linear search; with repeated names the first one wins.
  for (const auto& [key, value] : attributes)
    if (key == name) return &value;
  return nullptr;
}

bool HtmlTokenizer::Next(HtmlToken& token) {
  while (pos_ < html_.size()) {
    // Reset on each pass, because skipped comments and declarations loop back here.
    token = HtmlToken();
    if (html_[pos_] != u'<') {
      // The search starts at pos_ + 1, so a text token always takes at least one character.
      size_t end = html_.find(u'<', pos_ + 1);
      if (end == std::u16string_view::npos) end = html_.size();
      token.text = ResolveEntities(html_.substr(pos_, end - pos_));
      pos_ = end;
      return true;
    }
    char16_t next = pos_ + 1 < html_.size() ? html_[pos_ + 1] : u'\0';
    // An unclosed comment swallows the rest of the mark-up.
    if (html_.substr(pos_, 4) == u"<!--") {
      pos_ += 4;
      SkipPast(u"-->");
    } else if (next == u'!' || next == u'?') {
      SkipPast(u">");
    } else if (IsAsciiLetter(next) || (next == u'/' && pos_ + 2 < html_.size() && IsAsciiLetter(html_[pos_ + 2]))) {
      // ReadTag has set pos_ to the end, so no further tokens follow.
      if (!ReadTag(token)) return false;  // a tag cut off by the end is dropped
      // SkipRawText leaves pos_ at the closing tag, so the end tag is the next token.
      if (token.kind == HtmlToken::Kind::StartTag && !token.self_closing && HasRawContent(token.text))
        SkipRawText(token.text);
      return true;
    } else if (next == u'/') {
      SkipPast(u">");  // "</>" or "</ x>": nothing
    } else {
      // A lone "<" is a text token on its own; the text after it comes in the next call.
      token.text = u"<";  // a "<" that opens nothing
      ++pos_;
      return true;
    }
  }
  return false;
}

bool HtmlTokenizer::ReadTag(HtmlToken& token) {
  size_t i = pos_ + 1;
  token.kind = HtmlToken::Kind::StartTag;
  // In bounds: Next checked that a letter or "/" follows the "<".
  if (html_[i] == u'/') {
    token.kind = HtmlToken::Kind::EndTag;
    ++i;
  }
  size_t name_start = i;
  while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != u'/' && html_[i] != u'>') ++i;
  token.text = com::AsciiLowered(html_.substr(name_start, i - name_start));
  for (;;) {
    // self_closing ends up true only when a "/" comes last before ">": "<br/>" sets it, and an
    // attribute after a "/" clears it at the next step.
    while (i < html_.size() && (IsSpace(html_[i]) || html_[i] == u'/')) {
      token.self_closing = html_[i] == u'/';
      ++i;
    }
    if (i >= html_.size()) {
      pos_ = html_.size();
      return false;
    }
    if (html_[i] == u'>') break;
    token.self_closing = false;
    size_t name_at = i;
    // A name may begin with "=", so "<a =x>" gives the name "=x"; each pass therefore consumes at
    // least one character and cannot loop forever.
    while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != u'/' && html_[i] != u'>' &&
           (html_[i] != u'=' || i == name_at))
      ++i;
    std::u16string name = com::AsciiLowered(html_.substr(name_at, i - name_at));
    while (i < html_.size() && IsSpace(html_[i])) ++i;
    std::u16string value;
    if (i < html_.size() && html_[i] == u'=') {
      ++i;
      while (i < html_.size() && IsSpace(html_[i])) ++i;
      if (i < html_.size() && (html_[i] == u'"' || html_[i] == u'\'')) {
        // An unclosed quote drops the whole tag and ends tokenizing.
        size_t close = html_.find(html_[i], i + 1);
        if (close == std::u16string_view::npos) {
          pos_ = html_.size();
          return false;
        }
        value = ResolveEntities(html_.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        size_t start = i;
        while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != u'>') ++i;
        value = ResolveEntities(html_.substr(start, i - start));
      }
    }
    // End tags are parsed in full but keep no attributes.
    if (token.kind == HtmlToken::Kind::StartTag) token.attributes.emplace_back(std::move(name), std::move(value));
  }
  pos_ = i + 1;
  return true;
}

void HtmlTokenizer::SkipRawText(std::u16string_view element) {
  // Up to "</element" followed by a space, "/" or ">", letter case ignored.
  while (pos_ < html_.size()) {
    size_t close = html_.find(u"</", pos_);
    if (close == std::u16string_view::npos) break;
    size_t after = close + 2 + element.size();
    if (after <= html_.size() && com::EqualsIgnoreAsciiCase(html_.substr(close + 2, element.size()), element) &&
        (after == html_.size() || IsSpace(html_[after]) || html_[after] == u'/' || html_[after] == u'>')) {
      pos_ = close;
      return;
    }
    // Resume after this "</" so the next candidate is found.
    pos_ = close + 2;
  }
  // With no closing tag, the rest of the mark-up is skipped as raw content.
  pos_ = html_.size();
}

void HtmlTokenizer::SkipPast(std::u16string_view terminator) {
  size_t end = html_.find(terminator, pos_);
  pos_ = end == std::u16string_view::npos ? html_.size() : end + terminator.size();
}

}  // namespace tabulyx::office::richtext
