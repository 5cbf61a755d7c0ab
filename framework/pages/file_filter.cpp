// Splitting a filter string into descriptions and patterns.
#include "framework/pages/file_filter.h"

namespace tabulyx::framework::pages {
namespace {

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  // The loop runs up to and including size(), so the last piece is also emitted: "a|b|" gives "a",
  // "b" and "", and an empty text gives one empty piece.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

// "Word 文档 (*.doc;*.docx)" without the parenthesised patterns at its end.
std::u16string Label(std::u16string_view description) {
  description = Trimmed(description);
  if (!description.empty() && description.back() == u')') {
    size_t open = description.rfind(u'(');
    // The parenthesised part is removed only when it holds a "*", so "Report (final)" keeps its
    // brackets. Only the last "(" is considered.
    if (open != std::u16string_view::npos && description.find(u'*', open) != std::u16string_view::npos)
      description = Trimmed(description.substr(0, open));
  }
  return std::u16string(description);
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::u16string_view filter) {
  std::vector<std::u16string_view> parts = Split(filter, u'|');
  std::vector<FileFilter> filters;
  // Pieces are taken in pairs. A final unpaired piece, such as the empty one after a trailing "|",
  // is skipped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter f{Label(parts[i]), {}};
    for (std::u16string_view pattern : Split(parts[i + 1], u';')) {
      pattern = Trimmed(pattern);
      if (pattern.empty()) continue;
      f.patterns.push_back(pattern == u"*.*" ? u"*" : std::u16string(pattern));
    }
    // A pair whose patterns are all blank is dropped.
    if (!f.patterns.empty()) filters.push_back(std::move(f));
  }
  return filters;
}

}  // namespace tabulyx::framework::pages
