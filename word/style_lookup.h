// Style names resolved against the document's styles (CStyle): a layered
// name ("Cell Top Category Count") falls back level by level ("Cell Top
// Category", "Cell Top", "Cell") to the default style, within a number of
// attempts. The document's style names are read once into a cache.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/office/wordprocessing/document.h"

namespace tabulyx::word {

class StyleLookup {
 public:
  // Fills the cache from the document's styles (local names, letter case
  // ignored) and adds the default style to the document when it has none.
  void Initialize(office::wordprocessing::Document& document, std::string default_style, char delimiter,
                  int attempts);

  // The best existing style for `name`: the name itself, or the name cut
  // before its last delimiter, and so on; the default style when `attempts`
  // names were tried or the name is empty.
  std::string GetStyle(std::string_view name) const;

  const std::string& default_style() const { return default_style_; }
  char delimiter() const { return delimiter_; }
  int attempts() const { return attempts_; }

 private:
  std::string Resolve(std::string_view name) const;

  std::string default_style_ = "Normal";
  char delimiter_ = ' ';
  int attempts_ = 5;
  std::unordered_set<std::string> names_;  // folded local names
  // Names asked for before, with the style found: a table asks for the same
  // few names cell after cell.
  mutable std::unordered_map<std::string, std::string> resolved_;
};

}  // namespace tabulyx::word
