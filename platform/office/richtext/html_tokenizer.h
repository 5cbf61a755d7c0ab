// A forgiving HTML tokenizer: it splits mark-up into text, start tags and
// end tags the way browsers read broken mark-up, and never fails. Comments,
// document type declarations and processing instructions are skipped; a
// "<" that cannot open a tag is text; a tag left open at the end is
// dropped. Entities are resolved in text and attribute values. The content
// of script, style, title and textarea elements is raw and skipped.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabulyx::office::richtext {

struct HtmlToken {
  enum class Kind { Text, StartTag, EndTag } kind = Kind::Text;
  std::u16string text;  // Text: the characters, entities resolved; tags: the name in lower case
  std::vector<std::pair<std::u16string, std::u16string>> attributes;  // names in lower case
  bool self_closing = false;

  // The value of an attribute (first of that name); null when absent.
  const std::u16string* Attribute(std::u16string_view name) const;
};

class HtmlTokenizer {
 public:
  explicit HtmlTokenizer(std::u16string_view html) : html_(html) {}
  // The next token; false at the end of the mark-up.
  bool Next(HtmlToken& token);

 private:
  bool ReadTag(HtmlToken& token);
  void SkipRawText(std::u16string_view element);
  void SkipPast(std::u16string_view terminator);

  std::u16string_view html_;
  size_t pos_ = 0;
};

}  // namespace tabulyx::office::richtext
