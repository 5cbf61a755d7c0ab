// Splitting a registry script into words, quoted texts and braces, with %NAME% replacements made.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace tabulyx::registrar {

// Orders replacement names without regard to case, as the registrar matches them.
struct ReplacementNameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

// Values for the %NAME% markers of a script ("MODULE" -> the module's path).
using Replacements = std::map<std::u16string, std::u16string, ReplacementNameLess>;

// Why a script was refused: the 1-based line and what was wrong there.
struct ScriptError {
  size_t line = 0;
  std::string reason;

  // "line 7: expected '{' after HKCR, found 'CLSID'"
  std::string Describe() const;
};

enum class TokenKind {
  Word,    // unquoted text
  Quoted,  // text in single quotes ('' inside stands for one quote)
  Open,    // {
  Close,   // }
  Equals,  // =
  End,     // nothing left
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::u16string text;  // words and quoted texts, replacements made
  size_t line = 1;      // where the token starts
};

// Reads a script token by token. Tokens are separated by blanks and line
// ends; a quoted text ends at its closing quote, and in a word `=`, `{` and
// `}` end the word, so "Name{" and "'Name'=" need no blank. A `{` followed
// by text and a `}` before any blank starts a name such as "{GUID}" rather
// than a block. A replacement's value is taken as
// literal text of the token it stands in: a quote or blank in a module path
// can neither end the text early nor change the script's structure.
class Tokenizer {
 public:
  // Reads `text`; both arguments must outlive the tokenizer.
  Tokenizer(std::u16string_view text, const Replacements& replacements);

  // The next token (End once the text is used up). False with `error` set
  // for an unclosed quote, an unclosed %NAME% or a name without a value.
  bool Next(Token& token, ScriptError& error);

 private:
  // True when the '{' at pos_ begins a name like "{GUID}".
  bool StartsBracedName() const;
  bool ReadQuoted(Token& token, ScriptError& error);
  bool ReadWord(Token& token, ScriptError& error);
  // Appends the replacement at pos_ (a '%') to `out` and moves past it.
  bool ReadReplacement(std::u16string& out, ScriptError& error);

  std::u16string_view text_;
  const Replacements& replacements_;
  size_t pos_ = 0;
  size_t line_ = 1;
};

}  // namespace tabulyx::registrar
