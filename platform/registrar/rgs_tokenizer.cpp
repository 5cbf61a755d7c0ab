// Splitting a registry script into tokens.
#include "platform/registrar/rgs_tokenizer.h"

#include "platform/com/bstr.h"
#include "platform/registry/key_path.h"

namespace tabulyx::registrar {
namespace {

// Only these ASCII whitespace characters separate tokens; every other character is part of a word.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

}  // namespace

bool ReplacementNameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  // Compares names after registry::FoldName; because is_transparent is declared, the map lookup in
  // ReadReplacement can search with a string_view and build no string.
  return registry::FoldName(a) < registry::FoldName(b);
}

std::string ScriptError::Describe() const { return "line " + std::to_string(line) + ": " + reason; }

Tokenizer::Tokenizer(std::u16string_view text, const Replacements& replacements)
    : text_(text), replacements_(replacements) {}

bool Tokenizer::Next(Token& token, ScriptError& error) {
  // Blanks are skipped one character at a time so that each '\n' advances line_.
  while (pos_ < text_.size() && IsBlank(text_[pos_])) {
    if (text_[pos_] == u'\n') ++line_;
    ++pos_;
  }
  // Reset to a default Token, which is End, so running out of text just returns with this token.
  token = Token{};
  // Set before reading, so a quoted text that spans lines reports the line it starts on.
  token.line = line_;
  if (pos_ == text_.size()) return true;
  switch (text_[pos_]) {
    case u'=':
      token.kind = TokenKind::Equals;
      ++pos_;
      return true;
    case u'}':
      token.kind = TokenKind::Close;
      ++pos_;
      return true;
    case u'{':
      // "{GUID}" is read as a word, and a '{' followed by a blank or '=' opens a block.
      if (StartsBracedName()) return ReadWord(token, error);
      token.kind = TokenKind::Open;
      ++pos_;
      return true;
    case u'\'':
      return ReadQuoted(token, error);
    default:
      return ReadWord(token, error);
  }
}

bool Tokenizer::StartsBracedName() const {
  for (size_t at = pos_ + 1; at < text_.size(); ++at) {
    char16_t c = text_[at];
    // True only when a '}' comes after at least one character: "{ABC}" is a name, while "{}" and
    // "{ ABC}" yield an Open token; a '%' may appear, so "{%CLSID%}" is a name.
    if (c == u'}') return at > pos_ + 1;
    if (IsBlank(c) || c == u'{' || c == u'=' || c == u'\'') return false;
  }
  return false;
}

bool Tokenizer::ReadQuoted(Token& token, ScriptError& error) {
  token.kind = TokenKind::Quoted;
  ++pos_;  // the opening quote
  while (pos_ < text_.size()) {
    char16_t c = text_[pos_];
    if (c == u'\'') {
      // Two quotes in a row stand for one quote in the text and do not end it.
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\'') {
        token.text += u'\'';
        pos_ += 2;
        continue;
      }
      ++pos_;
      return true;
    }
    if (c == u'%') {
      // The replacement's value is appended without being scanned, so quotes or '%' inside it are
      // kept as text.
      if (!ReadReplacement(token.text, error)) return false;
      continue;
    }
    if (c == u'\n') ++line_;
    token.text += c;
    ++pos_;
  }
  // Reported at the line where the quote opened, not at the end of the script.
  error = {token.line, "the quoted text starting here has no closing quote"};
  return false;
}

// A word stops at a blank or '=', at '{' unless '{' is its first character, and at '}' unless it
// began with '{'; "Name{" gives "Name" and then Open, "{GUID}x" gives "{GUID}" and then "x".
bool Tokenizer::ReadWord(Token& token, ScriptError& error) {
  token.kind = TokenKind::Word;
  const size_t start = pos_;
  const bool braced = text_[pos_] == u'{';
  while (pos_ < text_.size()) {
    char16_t c = text_[pos_];
    if (IsBlank(c) || c == u'=') break;
    if (c == u'{' && pos_ != start) break;
    if (c == u'}' && !braced) break;
    if (c == u'%') {
      if (!ReadReplacement(token.text, error)) return false;
      continue;
    }
    token.text += c;
    ++pos_;
    if (c == u'}') break;  // the end of a "{GUID}" name
  }
  return true;
}

bool Tokenizer::ReadReplacement(std::u16string& out, ScriptError& error) {
  // "%%" is handled first as a literal percent, so the name taken below is never empty.
  if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'%') {
    out += u'%';
    pos_ += 2;
    return true;
  }
  size_t close = pos_ + 1;
  while (close < text_.size() && text_[close] != u'%' && text_[close] != u'\n') ++close;
  if (close == text_.size() || text_[close] != u'%') {
    error = {line_,
             "a '%' starts a replacement name that has no closing '%' on its line (write %% for a percent sign)"};
    return false;
  }
  std::u16string_view name = text_.substr(pos_ + 1, close - pos_ - 1);
  // "%module%" finds the "MODULE" entry, because ReplacementNameLess folds case.
  auto found = replacements_.find(name);
  if (found == replacements_.end()) {
    error = {line_, "there is no value for the replacement %" + com::Narrow(name) + "%"};
    return false;
  }
  out += found->second;
  // Moves past the closing '%'; the error lines above use line_, the line of the marker itself.
  pos_ = close + 1;
  return true;
}

}  // namespace tabulyx::registrar
