// Writing and reading the CF_HTML header and its marker comments.
#include "platform/clipboard/html_format.h"

#include <cstdio>
#include <utility>

namespace tabulyx::clipboard {
namespace {

// Every line the writer ends, it ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kStartMarker = "<!--StartFragment -->";
constexpr std::string_view kEndMarker = "<!--EndFragment-->";
// The reader matches only these prefixes, so it also finds other writers' markers, such as
// "<!--StartFragment-->" without the space.
constexpr std::string_view kStartMarkerPrefix = "<!--StartFrag";
constexpr std::string_view kEndMarkerPrefix = "<!--EndFrag";

// Appends "Name:" and eight zeros; returns where the digits start.
size_t AppendField(std::string& out, std::string_view name) {
  out += name;
  out += ':';
  size_t digits = out.size();
  out += "00000000";
  out += kLineEnd;
  return digits;
}

void WriteNumber(std::string& out, size_t digits, size_t value) {
  char text[16];
  // 105 becomes "00000105"; exactly eight characters are replaced, so the payload's length never
  // changes.
  std::snprintf(text, sizeof text, "%08zu", value);
  out.replace(digits, 8, text, 8);
}

// The value of header field `name` ("StartFragment"): a line "Name:digits"
// before the first mark-up. nullopt when absent, negative or not a number.
std::optional<size_t> HeaderNumber(std::string_view payload, std::string_view name) {
  // Header lines run up to the first '<', which starts the mark-up.
  size_t pos = 0;
  while (pos < payload.size() && payload[pos] != '<') {
    size_t end = payload.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = payload.size();
    std::string_view line = payload.substr(pos, end - pos);
    // The name must be followed directly by ':', so a longer field name that begins with it does
    // not match.
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      std::string_view digits = line.substr(name.size() + 1);
      // At most 18 digits keeps the value below 10^18, within a 64-bit size_t.
      if (digits.empty() || digits.size() > 18) return std::nullopt;
      size_t value = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<size_t>(c - '0');
      }
      return value;
    }
    // Skipping any run of CR and LF accepts CR LF, LF or CR endings, and blank lines.
    pos = end;
    while (pos < payload.size() && (payload[pos] == '\r' || payload[pos] == '\n')) ++pos;
  }
  return std::nullopt;
}

// Takes a leading start marker comment off `text`.
std::string_view WithoutStartMarker(std::string_view text) {
  // Only a marker at the very start is removed, together with everything up to its first "-->".
  if (text.substr(0, kStartMarkerPrefix.size()) != kStartMarkerPrefix) return text;
  size_t close = text.find("-->");
  return close == std::string_view::npos ? text : text.substr(close + 3);
}

// Takes a trailing end marker comment off `text`.
std::string_view WithoutEndMarker(std::string_view text) {
  size_t marker = text.rfind(kEndMarkerPrefix);
  // The marker is removed only when its first "-->" ends the text exactly; anything after it keeps
  // the text whole.
  if (marker == std::string_view::npos || text.find("-->", marker) != text.size() - 3) return text;
  return text.substr(0, marker);
}

}  // namespace

// The six header fields are written as placeholders first; their values are filled in once the
// whole payload has been laid out.
std::string BuildHtmlFormat(std::string_view fragment_utf8) {
  std::string out;
  out.reserve(fragment_utf8.size() + 400);
  out += "Version:0.9";
  out += kLineEnd;
  size_t start_html = AppendField(out, "StartHTML");
  size_t end_html = AppendField(out, "EndHTML");
  size_t start_fragment = AppendField(out, "StartFragment");
  size_t end_fragment = AppendField(out, "EndFragment");
  size_t start_selection = AppendField(out, "StartSelection");
  size_t end_selection = AppendField(out, "EndSelection");
  // The header is always 145 bytes (13 for the version line, then 20, 18, 24, 22, 25 and 23 for
  // the fields), so StartHTML is 145.
  size_t html_at = out.size();
  out += "<html><body>";
  out += kLineEnd;
  // This offset is 145 plus 14 for "<html><body>" and its line end, giving 159. It points at the
  // start marker itself, which ReadHtmlFragment strips.
  size_t fragment_at = out.size();
  out += kStartMarker;
  out += kLineEnd;
  out += fragment_utf8;
  out += kLineEnd;
  // The fragment ends after its own CR LF, at the end marker, so that line end belongs to the
  // fragment.
  size_t fragment_end = out.size();
  out += kEndMarker;
  out += kLineEnd;
  out += "</body>";
  out += kLineEnd;
  out += "</html>";

  WriteNumber(out, start_html, html_at);
  // EndHTML is the full length, since "</html>" has no line end after it.
  WriteNumber(out, end_html, out.size());
  WriteNumber(out, start_fragment, fragment_at);
  WriteNumber(out, end_fragment, fragment_end);
  WriteNumber(out, start_selection, fragment_at);
  WriteNumber(out, end_selection, fragment_end);
  return out;
}

std::optional<std::string> ReadHtmlFragment(std::string_view payload) {
  auto start = HeaderNumber(payload, "StartFragment");
  auto end = HeaderNumber(payload, "EndFragment");
  // Offsets are used only when start ≤ end ≤ payload size; otherwise the markers are searched
  // instead.
  if (start && end && *start <= *end && *end <= payload.size()) {
    std::string_view fragment = payload.substr(*start, *end - *start);
    return std::string(WithoutEndMarker(WithoutStartMarker(fragment)));
  }
  // The fallback takes the text from the close of the first start marker to the next end marker
  // prefix.
  size_t open = payload.find(kStartMarkerPrefix);
  if (open == std::string_view::npos) return std::nullopt;
  size_t body = payload.find("-->", open);
  if (body == std::string_view::npos) return std::nullopt;
  body += 3;
  size_t close = payload.find(kEndMarkerPrefix, body);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(payload.substr(body, close - body));
}

}  // namespace tabulyx::clipboard
