/*
 * Wraps and shortens UTF-8 text by measured width. SplitCodePoints and CodePointOf split and
 * decode characters, and Segments turns them into pieces that must stay on one line. WrapParagraph
 * packs those pieces greedily. WrapText splits the text into paragraphs at line breaks, wraps each
 * one and keeps at most max_lines. When lines are left over, the last kept line is rebuilt by
 * Ellipsize from all the remaining text, using each line's offset into the input.
 */
#include "platform/chart/line_breaking.h"

#include <algorithm>

namespace tabulyx::chart {

std::vector<std::string_view> SplitCodePoints(std::string_view utf8) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
    // and 11110xxx gives 4. A continuation byte or any other lead stands alone.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    if (i + length > utf8.size()) length = 1;
    // If any following byte is not a continuation, only the lead byte is taken and scanning
    // resumes after it, so "\xC3A" gives "\xC3" then "A".
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) length = 1;
    out.push_back(utf8.substr(i, length));
    i += length;
  }
  return out;
}

char32_t CodePointOf(std::string_view c) {
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
  switch (c.size()) {
    // A single byte from 0x80 up is a stray byte and decodes to U+FFFD.
    case 1: return b(0) < 0x80 ? b(0) : 0xFFFD;
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default: return 0xFFFD;
  }
}

namespace {

// Ideographic scripts break between any two characters.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays with the text before it.
bool IsClosing(char32_t c) {
  switch (c) {
    case ')': case ']': case '}': case ',': case '.': case ';': case ':': case '!': case '?': case '%':
    case 0xFF09: case 0xFF0C: case 0x3002: case 0x3001: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F:
      return true;
    default:
      return false;
  }
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Pieces of a paragraph that stay together on a line: a word with the
// spaces after it, or one ideograph.
std::vector<std::string_view> Segments(std::string_view paragraph) {
  std::vector<std::string_view> segments;
  const auto chars = SplitCodePoints(paragraph);
  size_t start = 0;
  size_t offset = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = CodePointOf(chars[i]);
    const size_t end = offset + chars[i].size();
    const char32_t next = i + 1 < chars.size() ? CodePointOf(chars[i + 1]) : 0;
    // A break may follow a space that ends a run of spaces, a hyphen, a slash or any ideograph, or
    // come before an ideograph unless the current character is a space. So "well-known day" gives
    // "well-", "known " and "day". No break is made before closing punctuation.
    const bool opportunity = (c == ' ' && next != ' ') || c == '-' || c == '/' || IsIdeographic(c) ||
                             (IsIdeographic(next) && c != ' ');
    const bool break_after = i + 1 == chars.size() || (opportunity && !IsClosing(next));
    if (break_after) {
      segments.push_back(paragraph.substr(start, end - start));
      start = end;
    }
    offset = end;
  }
  return segments;
}

struct Line {
  std::string_view text;  // trailing spaces removed
  size_t start = 0;       // offset in the whole text
};

// Greedy wrapping of one paragraph that starts at `base` in the whole text.
void WrapParagraph(const TextMeasurer& m, TextRole role, std::string_view paragraph, size_t base, double width,
                   std::vector<Line>& lines) {
  // An empty paragraph still yields one empty line, so blank lines in the text are kept.
  if (paragraph.empty()) {
    lines.push_back({paragraph, base});
    return;
  }
  size_t line_start = 0;
  size_t line_end = 0;  // current line is paragraph[line_start, line_end)
  auto flush = [&] {
    lines.push_back({TrimEnd(paragraph.substr(line_start, line_end - line_start)), base + line_start});
    line_start = line_end;
  };
  for (std::string_view segment : Segments(paragraph)) {
    const size_t seg_start = static_cast<size_t>(segment.data() - paragraph.data());
    const size_t seg_end = seg_start + segment.size();
    // Trailing spaces are left out of the measure so the space after a word never forces a break.
    if (m.Width(TrimEnd(paragraph.substr(line_start, seg_end - line_start)), role) <= width) {
      line_end = seg_end;
      continue;
    }
    // The segment does not fit: the current line is emitted and a new one starts at the segment.
    if (line_end > line_start) flush();
    line_start = line_end = seg_start;
    if (m.Width(TrimEnd(segment), role) <= width) {
      line_end = seg_end;
      continue;
    }
    // A word wider than the line: split it between characters.
    for (std::string_view c : SplitCodePoints(segment)) {
      const size_t c_end = static_cast<size_t>(c.data() - paragraph.data()) + c.size();
      // A character is added unless the line already has text and would overflow. A single
      // character wider than the line still gets a line alone, and the last piece may join the
      // next segment.
      if (line_end > line_start &&
          m.Width(TrimEnd(paragraph.substr(line_start, c_end - line_start)), role) > width)
        flush();
      line_end = c_end;
    }
  }
  if (line_end > line_start) flush();
}

}  // namespace

std::string Ellipsize(const TextMeasurer& m, TextRole role, std::string_view text, double width) {
  // Text that fits comes back unchanged; if even the ellipsis is too wide, the result is empty.
  if (m.Width(text, role) <= width) return std::string(text);
  if (m.Width(kEllipsis, role) > width) return {};
  const auto chars = SplitCodePoints(text);
  // The longest prefix that fits with the ellipsis after it.
  size_t low = 0, high = chars.size();
  auto prefix = [&](size_t n) {
    if (n == 0) return std::string_view{};
    // The prefix is trimmed of trailing spaces so the ellipsis never follows a gap.
    return TrimEnd(text.substr(0, static_cast<size_t>(chars[n - 1].data() - text.data()) + chars[n - 1].size()));
  };
  // Binary search over character counts. low always fits, since zero characters plus the ellipsis
  // fit, and mid rounds up so the loop ends. With 10 characters where 6 fit: mid 5 passes, 8
  // fails, 6 passes, 7 fails, so low is 6.
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (m.Width(std::string(prefix(mid)) + kEllipsis, role) <= width) low = mid;
    else high = mid - 1;
  }
  return std::string(prefix(low)) + kEllipsis;
}

WrappedText WrapText(const TextMeasurer& m, TextRole role, std::string_view text, double width, int max_lines) {
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find_first_of("\r\n", start);
    // Passing npos as the length takes the rest of the text.
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    WrapParagraph(m, role, paragraph, start, width, lines);
    if (end == std::string_view::npos) break;
    // CRLF counts as one break; a lone CR or LF counts as one each.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  WrappedText out;
  // A max_lines below 1 is treated as 1.
  max_lines = std::max(max_lines, 1);
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(max_lines); ++i)
    out.lines.emplace_back(lines[i].text);
  if (lines.size() > static_cast<size_t>(max_lines)) {
    // The last line shows as much of the rest as fits, line breaks as spaces.
    std::string rest(text.substr(lines[max_lines - 1].start));
    std::replace(rest.begin(), rest.end(), '\n', ' ');
    rest.erase(std::remove(rest.begin(), rest.end(), '\r'), rest.end());
    out.lines.back() = Ellipsize(m, role, rest, width);
    out.truncated = true;
  }
  // The width is measured after any ellipsizing, so it matches what is shown.
  for (const auto& line : out.lines) out.width = std::max(out.width, m.Width(line, role));
  return out;
}

}  // namespace tabulyx::chart
