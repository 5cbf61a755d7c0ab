// Line-oriented parser of the engine's VBScript subset.
#include "platform/script/script_program.h"

#include <cctype>

#include "platform/com/bstr.h"

namespace tabulyx::script {
namespace {

// Names must start with an ASCII letter; later characters may also be digits or underscores.
bool IsNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Tokens of one logical line.
struct Token {
  enum class Kind { Name, String, Number, Punct } kind;
  std::u16string text;
};

// Holds a view of one line, not a copy, so the text must outlive Tokenise. `number_` is the
// 1-based line number reported in errors.
class LineLexer {
 public:
  LineLexer(std::u16string_view line, int number) : line_(line), number_(number) {}

  // Splits the line into tokens; false with `error` set on a bad character
  // or an unterminated string. A "'" outside a string starts a comment.
  bool Tokenise(std::vector<Token>& tokens, CompileError& error) {
    size_t i = 0;
    while (i < line_.size()) {
      char16_t c = line_[i];
      // Skipping '\r' lets lines split from CRLF text tokenise like LF text.
      if (IsBlank(c) || c == u'\r') { ++i; continue; }
      if (c == u'\'') break;
      if (IsNameStart(c)) {
        size_t j = i;
        while (j < line_.size() && IsNameChar(line_[j])) ++j;
        tokens.push_back({Token::Kind::Name, std::u16string(line_.substr(i, j - i))});
        i = j;
      } else if (c >= u'0' && c <= u'9') {
        size_t j = i;
        while (j < line_.size() && line_[j] >= u'0' && line_[j] <= u'9') ++j;
        tokens.push_back({Token::Kind::Number, std::u16string(line_.substr(i, j - i))});
        i = j;
      } else if (c == u'"') {
        std::u16string text;
        size_t j = i + 1;
        bool closed = false;
        while (j < line_.size()) {
          if (line_[j] == u'"') {
            // A doubled quote inside a string stands for one quote: "a""b" yields a"b.
            if (j + 1 < line_.size() && line_[j + 1] == u'"') { text += u'"'; j += 2; continue; }
            closed = true;
            ++j;
            break;
          }
          text += line_[j++];
        }
        // Strings cannot span lines, since the lexer only ever sees one line.
        if (!closed) return Fail(error, u"Unterminated string constant");
        tokens.push_back({Token::Kind::String, std::move(text)});
        i = j;
      } else if (c == u'(' || c == u')' || c == u',' || c == u'.' || c == u'-') {
        tokens.push_back({Token::Kind::Punct, std::u16string(1, c)});
        ++i;
      } else {
        return Fail(error, u"Invalid character");
      }
    }
    return true;
  }

 private:
  bool Fail(CompileError& error, std::u16string text) {
    error = {std::move(text), number_};
    return false;
  }
  std::u16string_view line_;
  int number_;
};

bool Is(const Token& t, std::u16string_view word) {
  return t.kind == Token::Kind::Name && com::EqualsIgnoreAsciiCase(t.text, word);
}
bool IsPunct(const Token& t, char16_t c) { return t.kind == Token::Kind::Punct && t.text.size() == 1 && t.text[0] == c; }

// On success, `i` is left just past the argument. On failure, `i` may already have moved past a
// '-'.
bool ParseArgument(const std::vector<Token>& t, size_t& i, int line, Argument& arg) {
  bool negative = false;
  if (i < t.size() && IsPunct(t[i], u'-')) { negative = true; ++i; }
  if (i >= t.size()) return false;
  const Token& tok = t[i];
  arg.line = line;
  // A minus sign is allowed only before a number; "-x" or "-"a"" fails.
  if (tok.kind == Token::Kind::String && !negative) {
    arg.kind = Argument::Kind::Literal;
    arg.literal = com::Variant::Str(tok.text);
  } else if (tok.kind == Token::Kind::Number) {
    long long v = 0;
    for (char16_t c : tok.text) {
      v = v * 10 + (c - u'0');
      // The per-digit cap stops long digit runs from overflowing long long. Allowing 2147483648
      // lets "-2147483648" reach the I4 minimum, while the check after negation rejects a positive
      // 2147483648.
      if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    arg.kind = Argument::Kind::Literal;
    arg.literal = com::Variant::I4(static_cast<std::int32_t>(v));
  } else if (tok.kind == Token::Kind::Name && !negative) {
    // True and False match in any case and become Bool literals. Every other name is kept as a
    // parameter reference and resolved only when the procedure runs.
    if (Is(tok, u"True") || Is(tok, u"False")) {
      arg.kind = Argument::Kind::Literal;
      arg.literal = com::Variant::Bool(Is(tok, u"True"));
    } else {
      arg.kind = Argument::Kind::Parameter;
      arg.name = tok.text;
    }
  } else {
    return false;
  }
  ++i;
  return true;
}

// "Object.Method a, b" or "Call Object.Method(a, b)".
bool ParseCall(const std::vector<Token>& t, int line, CallStatement& call, CompileError& error) {
  size_t i = 0;
  // ParseProgram calls this only with a non-empty token list, so t[0] exists.
  bool with_call = Is(t[0], u"Call");
  if (with_call) ++i;
  // After the optional "Call", the statement needs the tokens Name '.' Name; anything shorter or
  // differently shaped is "Expected statement".
  if (i + 2 >= t.size() + 0 || t[i].kind != Token::Kind::Name || i + 1 >= t.size() || !IsPunct(t[i + 1], u'.') ||
      i + 2 >= t.size() || t[i + 2].kind != Token::Kind::Name) {
    error = {u"Expected statement", line};
    return false;
  }
  call.object = t[i].text;
  call.method = t[i + 2].text;
  call.line = line;
  i += 3;
  bool parens = false;
  // Parentheses are optional without "Call", so "X.Y(a)" is accepted too. With "Call", anything
  // after the method name must start with '('; a bare "Call X.Y" has no arguments.
  if (i < t.size() && IsPunct(t[i], u'(')) {
    parens = true;
    ++i;
  } else if (with_call && i < t.size()) {
    error = {u"Expected '('", line};
    return false;
  }
  bool first = true;
  // Without parentheses, the argument list runs to the end of the line.
  while (i < t.size() && !(parens && IsPunct(t[i], u')'))) {
    if (!first) {
      if (!IsPunct(t[i], u',')) {
        error = {u"Expected end of statement", line};
        return false;
      }
      ++i;
    }
    Argument arg;
    if (!ParseArgument(t, i, line, arg)) {
      error = {u"Expected expression", line};
      return false;
    }
    call.args.push_back(std::move(arg));
    first = false;
  }
  if (parens) {
    if (i >= t.size() || !IsPunct(t[i], u')')) {
      error = {u"Expected ')'", line};
      return false;
    }
    ++i;
  }
  // Catches tokens left over after the closing parenthesis, e.g. "Call X.Y(a) b".
  if (i != t.size()) {
    error = {u"Expected end of statement", line};
    return false;
  }
  return true;
}

// By now t[0] is "Sub", because ParseProgram has stripped any "Public" or "Private".
bool ParseSubHeader(const std::vector<Token>& t, int line, Procedure& proc, CompileError& error) {
  if (t.size() < 2 || t[1].kind != Token::Kind::Name) {
    error = {u"Expected identifier", line};
    return false;
  }
  proc.name = t[1].text;
  size_t i = 2;
  // "Sub Main" with no parenthesised list declares a procedure without parameters.
  if (i == t.size()) return true;
  if (!IsPunct(t[i], u'(')) {
    error = {u"Expected end of statement", line};
    return false;
  }
  ++i;
  bool first = true;
  while (i < t.size() && !IsPunct(t[i], u')')) {
    if (!first) {
      if (!IsPunct(t[i], u',')) {
        error = {u"Expected ')'", line};
        return false;
      }
      ++i;
    }
    // ByRef and ByVal are accepted and then dropped, so both bind the caller's argument in the
    // same way.
    if (i < t.size() && (Is(t[i], u"ByRef") || Is(t[i], u"ByVal"))) ++i;
    if (i >= t.size() || t[i].kind != Token::Kind::Name) {
      error = {u"Expected identifier", line};
      return false;
    }
    // Two parameters of one name would leave one of them unreachable.
    for (const auto& earlier : proc.params) {
      if (com::EqualsIgnoreAsciiCase(earlier, t[i].text)) {
        error = {u"Name redefined", line};
        return false;
      }
    }
    proc.params.push_back(t[i].text);
    ++i;
    first = false;
  }
  // The ')' must be the final token; "Sub A(x" and "Sub A(x) y" both fail here.
  if (i >= t.size() || i + 1 != t.size()) {
    error = {u"Expected ')'", line};
    return false;
  }
  return true;
}

}  // namespace

const Procedure* Program::Find(const std::u16string& name) const {
  for (const auto& p : procedures)
    if (com::EqualsIgnoreAsciiCase(p.name, name)) return &p;
  return nullptr;
}

std::optional<Program> ParseProgram(std::u16string_view text, CompileError& error) {
  Program program;
  Procedure* open = nullptr;
  int open_line = 0;
  int number = 0;
  size_t pos = 0;
  // Using <= lets the last line be processed even without a trailing newline. The break at the
  // loop's end stops after the line that reaches the end of the text, so empty text ends on its
  // first pass.
  while (pos <= text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    std::vector<Token> tokens;
    // The lexer has already filled `error` with this line's number.
    if (!LineLexer(line, number).Tokenise(tokens, error)) return std::nullopt;
    if (tokens.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // "Public Sub" and "Private Sub" declare procedures like "Sub".
    if (tokens.size() > 1 && (Is(tokens[0], u"Public") || Is(tokens[0], u"Private")) && Is(tokens[1], u"Sub"))
      tokens.erase(tokens.begin());
    // "Option Explicit" must stand alone and outside any procedure, but it may come after earlier
    // procedures.
    if (Is(tokens[0], u"Option")) {
      if (open || tokens.size() != 2 || !Is(tokens[1], u"Explicit")) {
        error = {u"Expected 'Explicit'", number};
        return std::nullopt;
      }
      program.option_explicit = true;
    } else if (Is(tokens[0], u"Sub")) {
      // Procedures cannot nest, so a new "Sub" while one is open is an error.
      if (open) {
        error = {u"Expected 'End Sub'", number};
        return std::nullopt;
      }
      Procedure proc;
      if (!ParseSubHeader(tokens, number, proc, error)) return std::nullopt;
      // Names are unique ignoring case, which is why lookups by name can stop at the first match.
      if (program.Find(proc.name)) {
        error = {u"Name redefined", number};
        return std::nullopt;
      }
      program.procedures.push_back(std::move(proc));
      // This pointer into `procedures` stays valid, because no further procedure is pushed until
      // "End Sub" clears it.
      open = &program.procedures.back();
      open_line = number;
    } else if (Is(tokens[0], u"End")) {
      if (!open || tokens.size() != 2 || !Is(tokens[1], u"Sub")) {
        // "End" outside a procedure is "Expected statement"; inside one, any form other than
        // exactly "End Sub" is "Expected 'Sub'".
        error = {open ? u"Expected 'Sub'" : u"Expected statement", number};
        return std::nullopt;
      }
      open = nullptr;
    } else {
      // Calls are valid only inside a procedure.
      if (!open) {
        error = {u"Expected 'Sub'", number};
        return std::nullopt;
      }
      CallStatement call;
      if (!ParseCall(tokens, number, call, error)) return std::nullopt;
      // With Option Explicit every name used as an argument must be declared;
      // that is checked when the procedure runs, as VBScript does.
      open->body.push_back(std::move(call));
    }
    if (end == text.size()) break;
  }
  // An unclosed procedure is reported at the line of its "Sub" header, not at the end of the text.
  if (open) {
    error = {u"Expected 'End Sub'", open_line};
    return std::nullopt;
  }
  return program;
}

}  // namespace tabulyx::script
