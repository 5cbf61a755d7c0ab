// Parsing registry scripts into the tree of keys and values they describe.

// The whole script is parsed before anything is written, so a script with
// a mistake anywhere in it changes nothing.
#include "platform/registrar/rgs_script.h"

#include <optional>

#include "platform/com/bstr.h"

namespace tabulyx::registrar {
namespace {

using registry::Root;

struct Prefix {
  std::u16string_view word;
  EntryKind kind;
};
// Matched in order, ignoring ASCII case, and only against unquoted words, so a quoted 'val' is a
// plain name.
constexpr Prefix kPrefixes[] = {
    {u"ForceRemove", EntryKind::ForceRemove},
    {u"NoRemove", EntryKind::NoRemove},
    {u"Delete", EntryKind::Delete},
    {u"val", EntryKind::Value},
};

struct RootName {
  std::u16string_view long_name;
  std::u16string_view short_name;
  std::optional<Root> root;  // none: a root our registry does not keep
};
// The roots with no Root are still recognised, so a script using one gets a message naming that
// root rather than "expected a root key".
constexpr RootName kRoots[] = {
    {u"HKEY_CLASSES_ROOT", u"HKCR", Root::ClassesRoot},   {u"HKEY_CURRENT_USER", u"HKCU", Root::CurrentUser},
    {u"HKEY_LOCAL_MACHINE", u"HKLM", Root::LocalMachine}, {u"HKEY_USERS", u"HKU", Root::Users},
    {u"HKEY_PERFORMANCE_DATA", u"HKPD", std::nullopt},    {u"HKEY_DYN_DATA", u"HKDD", std::nullopt},
    {u"HKEY_CURRENT_CONFIG", u"HKCC", std::nullopt},
};

const Prefix* FindPrefix(const Token& token) {
  if (token.kind != TokenKind::Word) return nullptr;
  for (const Prefix& prefix : kPrefixes)
    if (com::EqualsIgnoreAsciiCase(token.text, prefix.word)) return &prefix;
  return nullptr;
}

const RootName* FindRoot(const Token& token) {
  if (token.kind != TokenKind::Word) return nullptr;
  for (const RootName& root : kRoots)
    if (com::EqualsIgnoreAsciiCase(token.text, root.long_name) ||
        com::EqualsIgnoreAsciiCase(token.text, root.short_name))
      return &root;
  return nullptr;
}

// A text for messages, cut short when long.
std::string Quote(std::u16string_view text) {
  // Counts UTF-16 units: a 100-unit name shows its first 60 and then "...".
  constexpr size_t kShown = 60;
  std::string shown = com::Narrow(text.substr(0, kShown));
  return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::Word:
    case TokenKind::Quoted:
      return Quote(token.text);
    case TokenKind::Open:
      return "'{'";
    case TokenKind::Close:
      return "'}'";
    case TokenKind::Equals:
      return "'='";
    case TokenKind::End:
      break;
  }
  // TokenKind::End breaks out of the switch and reaches this line.
  return "the end of the script";
}

// Decimal (a minus sign stores the two's complement) or &H hexadecimal,
// nothing else around it.
std::optional<std::uint32_t> ParseDword(std::u16string_view text) {
  // A hex number has no sign: "-&H10" falls to the decimal path and fails at '&'.
  if (text.size() >= 2 && text[0] == u'&' && (text[1] == u'H' || text[1] == u'h')) {
    text.remove_prefix(2);
    return com::ParseHexNumber(text);
  }
  const bool negative = !text.empty() && text[0] == u'-';
  if (negative) text.remove_prefix(1);
  // Both "" and a lone "-" are refused here.
  if (text.empty()) return std::nullopt;
  // Each digit is checked against the limit as it is added, so `number` never exceeds about ten
  // times 0xFFFFFFFF and the uint64 cannot overflow; "4294967296" fails at its last digit.
  const std::uint64_t limit = negative ? 0x80000000ull : 0xFFFFFFFFull;
  std::uint64_t number = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - u'0');
    if (number > limit) return std::nullopt;
  }
  // "-1" gives 0x100000000 - 1 = 0xFFFFFFFF, and "-2147483648" gives 0x80000000; "-0" gives
  // 0x100000000, which the cast turns into 0.
  return static_cast<std::uint32_t>(negative ? 0x100000000ull - number : number);
}

std::optional<std::string> ParseBinary(std::u16string_view text) {
  // Odd lengths are refused before the loop; an empty text gives empty data, which is accepted.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = com::HexDigitValue(text[i]), low = com::HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "0aFF" becomes the two bytes 0x0A and 0xFF.
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// The texts of an `m` value, separated by the two characters "\0".
std::vector<std::u16string> SplitMulti(std::u16string_view text) {
  std::vector<std::u16string> texts;
  size_t start = 0;
  // The separator is a backslash followed by the digit zero, not a NUL character; "a\0b" gives "a"
  // and "b".
  for (size_t at = text.find(u"\\0"); at != std::u16string_view::npos; at = text.find(u"\\0", start)) {
    texts.emplace_back(text.substr(start, at - start));
    start = at + 2;
  }
  // The text after the last separator is always added, so "a\0" gives "a" and "", and an empty
  // text gives one empty string.
  texts.emplace_back(text.substr(start));
  return texts;
}

// Holds one token of lookahead in token_, and each Parse step begins with the token it handles
// already loaded.
class Parser {
 public:
  Parser(std::u16string_view text, const Replacements& replacements) : tokens_(text, replacements) {}

  bool Parse(Script& script) {
    // Loads the first token; an empty script then parses as zero trees.
    if (!Advance()) return false;
    while (token_.kind != TokenKind::End) {
      ScriptTree tree;
      if (!ParseTree(tree)) return false;
      script.trees.push_back(std::move(tree));
    }
    return true;
  }

  const ScriptError& error() const { return error_; }

 private:
  bool Advance() { return tokens_.Next(token_, error_); }

  // The error takes the line of the current token, the one that did not fit.
  bool Fail(std::string reason) {
    error_ = {token_.line, std::move(reason)};
    return false;
  }

  bool ParseTree(ScriptTree& tree) {
    const RootName* root = FindRoot(token_);
    if (!root)
      return Fail("expected a root key (HKCR, HKCU, HKLM, HKU or their HKEY_ names), found " + Describe(token_));
    // Roots are recognised first and only then refused, so HKPD gets its own message.
    if (!root->root)
      return Fail("the root " + com::Narrow(root->long_name) +
                  " cannot hold registrations; use HKCR, HKCU, HKLM or HKU");
    tree.root = *root->root;
    tree.line = token_.line;
    // The text is saved before Advance overwrites token_, so that the message can name the root.
    const std::string root_text = com::Narrow(token_.text);
    if (!Advance()) return false;
    if (token_.kind != TokenKind::Open) return Fail("expected '{' after " + root_text + ", found " + Describe(token_));
    return OpenBlock(tree.entries);
  }

  // At a '{': reads the entries up to and including the matching '}'.
  bool OpenBlock(std::vector<ScriptEntry>& entries) {
    // The opening line is saved now because the missing '}' is only found at End, many tokens
    // later.
    const size_t open_line = token_.line;
    if (!Advance()) return false;
    while (token_.kind != TokenKind::Close) {
      if (token_.kind == TokenKind::End)
        return Fail("expected '}' to close the block opened on line " + std::to_string(open_line) +
                    ", found the end of the script");
      ScriptEntry entry;
      if (!ParseEntry(entry)) return false;
      entries.push_back(std::move(entry));
    }
    // Consumes the '}' so that the caller sees the token after the block.
    return Advance();
  }

  bool ParseEntry(ScriptEntry& entry) {
    entry.line = token_.line;
    // An unquoted keyword always counts as a prefix, so a key named e.g. Delete must be written
    // quoted.
    if (const Prefix* prefix = FindPrefix(token_)) {
      entry.kind = prefix->kind;
      const std::string prefix_text = com::Narrow(token_.text);
      if (!Advance()) return false;
      // Refuses "val Delete"-style input here rather than reading Delete as a name.
      if (FindPrefix(token_))
        return Fail("expected a name after " + prefix_text + ", found the keyword " + Describe(token_) +
                    " (quote it to use it as a name)");
      if (token_.kind != TokenKind::Word && token_.kind != TokenKind::Quoted)
        return Fail("expected a name after " + prefix_text + ", found " + Describe(token_));
    } else if (token_.kind != TokenKind::Word && token_.kind != TokenKind::Quoted) {
      return Fail("expected a key name, a keyword or '}', found " + Describe(token_));
    }
    entry.name = token_.text;
    // Value names and key names follow different rules; which one applies is chosen by the kind
    // set by the prefix.
    if (entry.kind == EntryKind::Value ? !registry::IsValidValueName(entry.name)
                                       : !registry::IsValidKeyName(entry.name))
      return Fail(Quote(entry.name) + (entry.kind == EntryKind::Value
                                           ? " cannot name a value: it holds a line break or NUL"
                                           : " cannot name a key: key names are 1 to 255 characters without "
                                             "backslashes or line breaks (nest keys in braces instead)"));
    if (!Advance()) return false;

    // Delete ends at its name: neither a value nor a block may follow.
    if (entry.kind == EntryKind::Delete) {
      if (token_.kind == TokenKind::Equals || token_.kind == TokenKind::Open)
        return Fail("Delete takes only a key name, found " + Describe(token_) + " after " + Quote(entry.name));
      return true;
    }
    if (token_.kind == TokenKind::Equals) {
      if (!Advance() || !ParseValue(entry)) return false;
    } else if (entry.kind == EntryKind::Value) {
      return Fail("expected '=' and a value after the value name " + Quote(entry.name) + ", found " + Describe(token_));
    }
    // Any token other than '{' belongs to the next entry or the enclosing block, so it is left
    // unconsumed.
    if (token_.kind != TokenKind::Open) return true;
    if (entry.kind == EntryKind::Value) return Fail("the named value " + Quote(entry.name) + " cannot have subkeys");
    return OpenBlock(entry.entries);
  }

  // After '=': the type letter and the value.
  bool ParseValue(ScriptEntry& entry) {
    // The type must be a single character, written either bare or quoted; 'S' is lowered to 's'
    // next.
    const bool letter = (token_.kind == TokenKind::Word || token_.kind == TokenKind::Quoted) && token_.text.size() == 1;
    const char16_t type = letter ? com::AsciiLower(token_.text[0]) : u'?';
    if (type != u's' && type != u'd' && type != u'm' && type != u'b')
      return Fail("expected a value type (s, d, m or b) after '=', found " + Describe(token_));
    const std::string type_text(1, static_cast<char>(type));
    if (!Advance()) return false;
    if (token_.kind != TokenKind::Word && token_.kind != TokenKind::Quoted)
      return Fail("expected the value of type " + type_text + ", found " + Describe(token_));
    // The value may be a word or quoted text, so `d 5` and `d '5'` parse alike.
    const std::u16string& text = token_.text;
    switch (type) {
      case u's':
        entry.value = registry::StringValue(text);
        break;
      case u'd':
        if (auto number = ParseDword(text)) {
          entry.value = registry::DwordValue(*number);
          break;
        }
        return Fail(Quote(text) + " is not a 32-bit number (write decimal digits, or &H and hexadecimal digits)");
      case u'm':
        entry.value = registry::MultiStringValue(SplitMulti(text));
        break;
      // Only 'b' can reach this branch, since the check above refuses every other letter.
      default:
        if (auto bytes = ParseBinary(text)) {
          entry.value = registry::BinaryValue(*bytes);
          break;
        }
        return Fail(Quote(text) + " is not binary data (write pairs of hexadecimal digits)");
    }
    // Moves past the value token to whatever follows it.
    return Advance();
  }

  Tokenizer tokens_;
  Token token_;
  // Set either by the tokenizer through Advance or by Fail, whichever stops the parse first.
  ScriptError error_;
};

}  // namespace

bool ParseScript(std::u16string_view text, const Replacements& replacements, Script& script, ScriptError& error) {
  Parser parser(text, replacements);
  // Parses into a local Script, so the caller's `script` keeps its old contents when parsing
  // fails.
  Script parsed;
  if (!parser.Parse(parsed)) {
    error = parser.error();
    return false;
  }
  script = std::move(parsed);
  return true;
}

}  // namespace tabulyx::registrar
