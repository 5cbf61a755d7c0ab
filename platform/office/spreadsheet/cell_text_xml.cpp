/*
 * Escapes texts for SpreadsheetML element content and attribute values, and decodes the "_xHHHH_"
 * escapes read back from a file. AppendCellTextXml scans once, copying each unescaped run with one
 * append and writing an entity or escape between runs.
 */
#include "platform/office/spreadsheet/cell_text_xml.h"

#include <cstdio>

namespace tabulyx::office::spreadsheet {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_xHHHH_" at `at`.
bool IsEscapeAt(std::string_view text, size_t at) {
  // Needs seven characters: "_x", four hex digits of either case, and "_".
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return false;
  for (size_t i = at + 2; i < at + 6; ++i) {
    if (!IsHex(text[i])) return false;
  }
  return true;
}

// U+FFFE or U+FFFF (UTF-8 EF BF BE/BF) at `at`: XML cannot carry them.
bool IsNoncharacterAt(std::string_view text, size_t at) {
  // The bound check keeps the three-byte read inside the text; the third byte's low bit tells BE
  // (U+FFFE) from BF (U+FFFF).
  return static_cast<unsigned char>(text[at]) == 0xEF && at + 2 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) == 0xBF && (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xBE;
}

void AppendEscape(std::string& out, unsigned code) {
  char escape[8];
  // Codes here are at most 0xFFFF, so the escape is always seven characters.
  std::snprintf(escape, sizeof escape, "_x%04X_", code);
  out.append(escape, 7);
}

void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void AppendCellTextXml(std::string& out, std::string_view text) {
  size_t plain = 0;  // start of the run not yet copied
  // Copies the pending plain run up to i; each branch then moves `plain` past what it replaced.
  auto flush = [&](size_t i) { out.append(text.substr(plain, i - plain)); };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
    if (entity) {
      flush(i);
      out += entity;
      plain = i + 1;
    } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      flush(i);
      AppendEscape(out, c);
      plain = i + 1;
    } else if (c == '_' && IsEscapeAt(text, i)) {
      flush(i);
      // Only the underscore is replaced: "_x0041_" is written "_x005F_x0041_", which decodes back
      // to the literal text.
      out += "_x005F_";
      plain = i + 1;
    } else if (IsNoncharacterAt(text, i)) {
      flush(i);
      // EF BF BF becomes "_xFFFF_". Three bytes are consumed; i moves two so the loop's increment
      // lands after them.
      AppendEscape(out, 0xFFFE | (static_cast<unsigned char>(text[i + 2]) & 1));
      plain = i + 3;
      i += 2;
    }
  }
  flush(text.size());
}

void AppendAttributeXml(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const unsigned char c = static_cast<unsigned char>(ch);
    // Noncharacters are dropped in attributes rather than escaped.
    if (IsNoncharacterAt(text, i)) {
      i += 2;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Written as references: a parser would turn them into blanks.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // Other control characters are left out; bytes from 0x80 up, parts of UTF-8 sequences,
        // pass through.
        if (c >= 0x20 && c != 0x7F) out += ch;
    }
  }
}

bool NeedsSpacePreserved(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

std::string DecodeCellText(std::string_view text) {
  // No "_x" means no escape, so the text is copied unchanged.
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscapeAt(text, i)) {
      AppendUtf8(out, static_cast<unsigned>(std::stoul(std::string(text.substr(i + 2, 4)), nullptr, 16)));
      // Skips the escape. For "_x005F_x0041_" the first escape gives "_", and the rest, "x0041_",
      // no longer starts an escape and is copied.
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace tabulyx::office::spreadsheet
