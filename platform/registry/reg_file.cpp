// Reading and writing .reg exports.

// The reader is strict: anything regedit would not have written, or a file
// that stops mid-way, is refused with its line number rather than half-applied.
#include "platform/registry/reg_file.h"

#include <optional>

#include "platform/com/bstr.h"

namespace tabulyx::registry {
namespace {

constexpr std::u16string_view kHeader = u"Windows Registry Editor Version 5.00";
// regedit wraps hex data once a line (with the comma) reaches this width.
constexpr size_t kHexWrapColumn = 77;

// Only space and tab count as blanks; CR is dropped by SplitLines, not here.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}


// Case is ignored for ASCII letters only, as in "DWORD:" or "Hex(".
bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && com::EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The decoded file split at LF (a CR before it dropped); a final line end
// does not start another line.
using Lines = std::vector<std::u16string_view>;

// Empty text gives no lines and a final LF adds no empty line, e.g. "a\r\nb\n" gives {"a","b"}
// while "a\n\nb" gives {"a","","b"}.
Lines SplitLines(std::u16string_view text) {
  Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class Parser {
 public:
  Parser(const Lines& lines, RegFile& file, RegFileError& error) : lines_(lines), file_(file), error_(error) {}

  bool Run() {
    for (index_ = 2; index_ < lines_.size(); ++index_) {
      std::u16string_view line = Trim(lines_[index_]);
      // Lines starting with ';' are comments; blanks were trimmed first, so an indented comment is
      // skipped too.
      if (line.empty() || line.front() == u';') continue;
      bool ok = line.front() == u'[' ? Section(line)
                : (line.front() == u'"' || line.front() == u'@')
                    ? ValueLine(line)
                    : Fail(index_, "unexpected text: not a key section, value or comment");
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Fail(size_t index, std::string reason) {
    // Turns the 0-based index into a 1-based line number and returns false, so callers can return
    // Fail(...) directly.
    error_.line = index + 1;
    error_.reason = std::move(reason);
    return false;
  }

  bool Section(std::u16string_view line) {
    // The line starts with '[', so a one-character line fails the bracket check; "[]" passes it
    // and then fails as an unknown root.
    if (line.back() != u']' || line.size() < 2) return Fail(index_, "key section without closing bracket");
    std::u16string_view inner = line.substr(1, line.size() - 2);
    RegFileSection section;
    // A leading '-' marks a key deletion, as in "[-HKEY_CURRENT_USER\X]".
    if (!inner.empty() && inner.front() == u'-') {
      section.remove = true;
      inner.remove_prefix(1);
    }
    // On failure the root alone is parsed again, to tell an unknown root from a bad component
    // below a known one.
    if (!ParseKeyPath(inner, section.key)) {
      KeyPath root_only;
      if (!ParseKeyPath(inner.substr(0, inner.find(u'\\')), root_only)) {
        return Fail(index_, "unknown root key in \"" + com::Narrow(inner) + "\"");
      }
      return Fail(index_, "empty, overlong or invalid key name in \"" + com::Narrow(inner) + "\"");
    }
    // A deletion needs at least one component below the root.
    if (section.remove && section.key.parts.empty()) return Fail(index_, "a root key cannot be deleted");
    file_.sections.push_back(std::move(section));
    return true;
  }

  // Reads a quoted string starting at text[pos] == '"'; leaves pos after the
  // closing quote.
  bool QuotedString(std::u16string_view text, size_t& pos, std::u16string& out, const char* what) {
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
      char16_t c = text[pos];
      if (c == u'"') {
        ++pos;
        return true;
      }
      if (c == u'\\') {
        if (pos + 1 >= text.size()) break;
        char16_t next = text[++pos];
        if (next != u'\\' && next != u'"') {
          return Fail(index_,
                      std::string("unknown escape sequence \\") + com::Narrow(std::u16string(1, next)) + " in " + what);
        }
        out.push_back(next);
        continue;
      }
      out.push_back(c);
    }
    return Fail(index_, std::string(what) + " is not closed by a quote");
  }

  bool ValueLine(std::u16string_view line) {
    // Values belong to the latest section; none may follow a deletion section.
    if (file_.sections.empty()) return Fail(index_, "value line before any key section");
    if (file_.sections.back().remove) return Fail(index_, "value line under a key deletion");
    RegFileValue entry;
    size_t pos = 0;
    // '@' is the unnamed value and leaves entry.name empty; pos 1 then points just past it.
    if (line.front() == u'@') {
      pos = 1;
    } else if (!QuotedString(line, pos, entry.name, "value name")) {
      return false;
    }
    if (!IsValidValueName(entry.name)) return Fail(index_, "value name too long");
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // Blanks may sit between the name and '='.
    if (pos >= line.size() || line[pos] != u'=') return Fail(index_, "expected \"=\" after the value name");
    std::u16string_view data = Trim(line.substr(pos + 1));
    if (!ValueData(data, entry)) return false;
    file_.sections.back().values.push_back(std::move(entry));
    return true;
  }

  bool ValueData(std::u16string_view data, RegFileValue& entry) {
    // A bare "-" after '=' marks the value for removal.
    if (data == u"-") {
      entry.remove = true;
      return true;
    }
    if (!data.empty() && data.front() == u'"') {
      size_t pos = 0;
      std::u16string text;
      if (!QuotedString(data, pos, text, "string")) return false;
      // Anything after the closing quote is refused, e.g. "a" x.
      if (pos != data.size()) return Fail(index_, "unexpected text after the string");
      entry.value = StringValue(text);
      return true;
    }
    if (StartsWithIgnoreCase(data, u"dword:")) {
      // The text after "dword:" goes to com::ParseHexNumber; any failure there gets the
      // 1-to-8-digit message.
      auto number = com::ParseHexNumber(data.substr(6));
      if (!number) return Fail(index_, "dword needs 1 to 8 hexadecimal digits");
      entry.value = DwordValue(*number);
      return true;
    }
    // Covers both "hex:" and "hex(N):"; the rest starts right after the three letters.
    if (StartsWithIgnoreCase(data, u"hex")) return HexData(data.substr(3), entry.value);
    return Fail(index_, "unknown value data (expected a string, dword:, hex: or -)");
  }

  // `rest` follows "hex": either ":" or "(N):", then the byte list.
  bool HexData(std::u16string_view rest, Value& value) {
    // Plain "hex:" means REG_BINARY; "hex(N)" replaces the type with N read in hexadecimal, e.g.
    // hex(b).
    value.type = REG_BINARY;
    if (!rest.empty() && rest.front() == u'(') {
      size_t close = rest.find(u')');
      std::optional<std::uint32_t> type;
      // Without a ')' the type stays empty and gets the same message.
      if (close != std::u16string_view::npos) type = com::ParseHexNumber(rest.substr(1, close - 1));
      if (!type) return Fail(index_, "hex(N) needs a hexadecimal type number");
      value.type = *type;
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != u':') return Fail(index_, "expected \":\" after hex");
    rest.remove_prefix(1);

    // Gather the continuation lines, remembering where each starts so that
    // a bad byte is reported on its own line.
    std::u16string list;
    // Pairs of (offset in the joined list, line index) mark where each physical line's text
    // begins.
    std::vector<std::pair<size_t, size_t>> starts{{0, index_}};
    std::u16string_view piece = rest;
    // A trailing backslash continues the list on the next line; the backslash is dropped and the
    // next line trimmed, so the writer's indent is ignored.
    while (!piece.empty() && piece.back() == u'\\') {
      list.append(piece.substr(0, piece.size() - 1));
      if (index_ + 1 >= lines_.size()) return Fail(index_, "hex data continues past the end of the file");
      ++index_;
      piece = Trim(lines_[index_]);
      // An empty continuation line is refused rather than taken as the end.
      if (piece.empty()) return Fail(index_, "hex data continuation line is missing");
      starts.emplace_back(list.size(), index_);
    }
    list.append(piece);

    // Maps an offset back to the last line starting at or before it, e.g. with starts {0,5} and
    // {12,6}, offset 14 lies on index 6.
    auto line_of = [&](size_t offset) {
      size_t line = starts.front().second;
      for (const auto& [start, index] : starts) {
        if (start <= offset) line = index;
      }
      return line;
    };
    std::string bytes;
    // An empty list gives an empty value, e.g. "hex:" alone gives zero bytes.
    if (!list.empty()) {
      size_t start = 0;
      while (true) {
        size_t comma = list.find(u',', start);
        std::u16string_view token =
            Trim(std::u16string_view(list).substr(start, comma == std::u16string::npos ? comma : comma - start));
        bool last = comma == std::u16string::npos;
        // An empty last token means a trailing comma, likely a cut line; elsewhere it is a doubled
        // comma.
        if (token.empty()) {
          return Fail(line_of(start), last ? "hex data ends with a comma (cut short)" : "empty byte in hex data");
        }
        // Each byte is exactly two hex digits, so "a" or "0a0" fail.
        if (token.size() != 2 || com::HexDigitValue(token[0]) < 0 || com::HexDigitValue(token[1]) < 0) {
          return Fail(line_of(start), "bad byte \"" + com::Narrow(token) + "\" in hex data");
        }
        // e.g. "4f" gives 4*16+15 = 79.
        bytes.push_back(static_cast<char>(com::HexDigitValue(token[0]) * 16 + com::HexDigitValue(token[1])));
        if (last) break;
        start = comma + 1;
      }
    }
    value.data = std::move(bytes);
    // HasValidSize judges by type; the message is picked by type, any other type getting the one
    // about UTF-16 text, and is reported on the last line read.
    if (!HasValidSize(value)) {
      switch (value.type) {
        case REG_DWORD:
          return Fail(index_, "hex(4) data must be 4 bytes");
        case REG_QWORD:
          return Fail(index_, "hex(b) data must be 8 bytes");
        default:
          return Fail(index_, "odd number of bytes in UTF-16 text (cut short)");
      }
    }
    return true;
  }

  const Lines& lines_;
  RegFile& file_;
  RegFileError& error_;
  size_t index_ = 0;
};

// --- writing ---

std::u16string Escape(std::u16string_view text) {
  // Backslash and quote gain a leading backslash, the two escapes QuotedString accepts, so a"b is
  // written as a\"b.
  std::u16string out;
  out.reserve(text.size() + 2);
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"') out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

// The text of a REG_SZ that a quoted string can carry unchanged: exactly one
// NUL, at the end, and no line breaks.
std::optional<std::u16string> QuotableText(const Value& value) {
  // Another type, fewer than 2 bytes or an odd size means the value is written as hex instead.
  if (value.type != REG_SZ || value.data.size() < 2 || value.data.size() % 2 != 0) return std::nullopt;
  std::u16string units = BytesToUtf16(value.data);
  // The last unit must be the terminating NUL, which the quoted form leaves implicit.
  if (units.back() != u'\0') return std::nullopt;
  units.pop_back();
  // A NUL, CR or LF inside would not survive a quoted line, so such text is written as hex.
  if (units.find_first_of(std::u16string_view(u"\0\r\n", 3)) != std::u16string::npos) return std::nullopt;
  return units;
}

void AppendHexByte(std::u16string& out, unsigned char byte) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0xF]);
}

// Prints at least one digit, left-padded with zeros to min_digits, e.g. (0x1A, 8) gives 0000001a
// and (4, 1) gives 4.
std::u16string HexNumber(std::uint32_t number, size_t min_digits) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[number & 0xF]);
    number >>= 4;
  } while (number != 0);
  if (text.size() < min_digits) text.insert(0, min_digits - text.size(), u'0');
  return text;
}

void AppendValueLine(std::u16string& out, const RegFileValue& entry) {
  // An empty name is written as @, which the reader maps back to the unnamed value.
  std::u16string line = entry.name.empty() ? std::u16string(u"@=") : u"\"" + Escape(entry.name) + u"\"=";
  const Value& value = entry.value;
  std::uint32_t dword = 0;
  // Order of preference: removal, quoted string, dword:, then hex.
  if (entry.remove) {
    line += u'-';
  } else if (auto text = QuotableText(value)) {
    line += u"\"" + Escape(*text) + u"\"";
  } else if (ReadDword(value, dword)) {
    line += u"dword:" + HexNumber(dword, 8);
  } else {
    line += value.type == REG_BINARY ? std::u16string(u"hex:") : u"hex(" + HexNumber(value.type, 1) + u"):";
    // width counts the characters on the current output line, starting with the name and the hex
    // prefix.
    size_t width = line.size();
    for (size_t i = 0; i < value.data.size(); ++i) {
      AppendHexByte(line, static_cast<unsigned char>(value.data[i]));
      if (i + 1 == value.data.size()) break;
      line += u',';
      // Each byte with its comma adds three columns; once the count reaches kHexWrapColumn the
      // line is continued with a backslash, CRLF and two spaces, and the count restarts at 2 for
      // that indent.
      width += 3;
      if (width >= kHexWrapColumn) {
        line += u"\\\r\n  ";
        width = 2;
      }
    }
  }
  out += line;
  out += u"\r\n";
}

}  // namespace

std::string RegFileError::Describe() const { return "line " + std::to_string(line) + ": " + reason; }

bool StartsAsRegExport(std::string_view bytes) {
  // Checks only the start: the UTF-16LE byte-order mark FF FE, then the header and two line ends,
  // each CRLF or LF.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return false;
  }
  // The header and two line ends (CRLF or LF each) fit in this many units.
  std::u16string text = BytesToUtf16(bytes.substr(2, 2 * (kHeader.size() + 4)));
  std::u16string_view rest(text);
  if (rest.substr(0, kHeader.size()) != kHeader) return false;
  rest.remove_prefix(kHeader.size());
  for (int i = 0; i < 2; ++i) {
    if (!rest.empty() && rest.front() == u'\r') rest.remove_prefix(1);
    if (rest.empty() || rest.front() != u'\n') return false;
    rest.remove_prefix(1);
  }
  return true;
}

bool ParseRegFile(std::string_view bytes, RegFile& file, RegFileError& error) {
  error = {};
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    error.line = 1;
    // The REGEDIT4 test only picks the message.
    error.reason = bytes.substr(0, 8) == "REGEDIT4"
                       ? "REGEDIT4 (ANSI) exports are not accepted; expected UTF-16LE with byte-order mark"
                       : "not a registry export: expected UTF-16LE text with byte-order mark";
    return false;
  }
  std::u16string text = BytesToUtf16(bytes.substr(2));
  // Lines are split before the odd-length check so that error can name the last line.
  Lines lines = SplitLines(text);
  // The two-byte mark is even, so an odd total means the text itself ends mid-unit.
  if (bytes.size() % 2 != 0) {
    error.line = std::max<size_t>(lines.size(), 1);
    error.reason = "the file ends in the middle of a UTF-16 character (odd number of bytes)";
    return false;
  }
  size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) {
    // The NUL's line is the count of lines up to and including it, e.g. a NUL on the third line
    // gives 3.
    error.line = SplitLines(std::u16string_view(text).substr(0, nul + 1)).size();
    error.reason = "NUL character in the text";
    return false;
  }
  if (lines.empty() || lines[0] != kHeader) {
    error.line = 1;
    error.reason = "first line is not \"Windows Registry Editor Version 5.00\"";
    return false;
  }
  size_t first_end = text.find(u'\n');
  // The second find makes sure the empty line has its own LF: "Header\r\n\r" splits into the
  // header and an empty line but has no second LF.
  if (lines.size() < 2 || !lines[1].empty() || text.find(u'\n', first_end + 1) == std::u16string::npos) {
    error.line = 2;
    error.reason = "the header line must be followed by an empty line";
    return false;
  }
  RegFile parsed;
  // Parses into a local RegFile so `file` changes only on success.
  if (!Parser(lines, parsed, error).Run()) return false;
  file = std::move(parsed);
  return true;
}

bool WriteRegFile(const RegFile& file, std::string& bytes, std::string& error) {
  // Always writes the version-5 header and CRLF line ends, followed by the empty line the reader
  // requires.
  std::u16string text(kHeader);
  text += u"\r\n\r\n";
  for (const auto& section : file.sections) {
    for (const auto& part : section.key.parts) {
      // Components are checked again because a RegFile may be built by code rather than parsed.
      if (!IsValidKeyName(part)) {
        error = "key name cannot be written: \"" + com::Narrow(part) + "\"";
        return false;
      }
    }
    text += section.remove ? u"[-" : u"[";
    text += FormatKeyPath(section.key);
    text += u"]\r\n";
    if (section.remove && !section.values.empty()) {
      error = "values under a key deletion: " + com::Narrow(FormatKeyPath(section.key));
      return false;
    }
    for (const auto& entry : section.values) {
      // Size is not checked for removals, whose value is not written.
      if (!IsValidValueName(entry.name) || (!entry.remove && !HasValidSize(entry.value))) {
        error = "value cannot be written: \"" + com::Narrow(entry.name) + "\" under " +
                com::Narrow(FormatKeyPath(section.key));
        return false;
      }
      AppendValueLine(text, entry);
    }
    // Each section is followed by an empty line.
    text += u"\r\n";
  }
  // Starts with the UTF-16LE byte-order mark that ParseRegFile requires.
  std::string out = "\xFF\xFE";
  out += Utf16ToBytes(text);
  bytes = std::move(out);
  return true;
}

}  // namespace tabulyx::registry
