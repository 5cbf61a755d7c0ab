// A text as one field of a benchmark dump's tab-separated line: the
// separators and the escape character written as escapes, so that a peer's
// dump can be compared with ours line by line.
#pragma once
#include <string>

inline std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}
