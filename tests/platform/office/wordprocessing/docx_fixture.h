// Reading saved Word documents back in tests: the package's parts, the
// main part as a DOM, and XPath over it written with the w: prefixes of
// the mark-up ("//w:p/w:r/w:t"), which the helper turns into local-name
// tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/wordprocessing/document.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::wordprocessing::testing {

// "//w:p/@w:val" -> "//*[local-name()='p']/@*[local-name()='val']", for
// every prefix.
std::string LocalPath(std::string_view path);

class SavedDocx {
 public:
  // Saves `document` (failing the test when it cannot be saved).
  explicit SavedDocx(const Document& document);
  // Reads a package's bytes.
  static SavedDocx FromBytes(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  std::vector<std::string> PartNames() const;
  // The part's bytes; empty when missing.
  std::string Part(std::string_view name) const;
  std::string ContentType(std::string_view name) const;
  // The relationships part's XML of a part ("/word/document.xml").
  std::string RelationshipsOf(std::string_view part) const;

  // The main document part.
  const xml::Document& main() const { return main_; }
  xml::NodeList Select(std::string_view path) const { return main_.SelectNodes(LocalPath(path)); }
  xml::Node SelectOne(std::string_view path) const { return main_.SelectSingleNode(LocalPath(path)); }
  size_t Count(std::string_view path) const { return Select(path).size(); }
  // The texts of the body's paragraphs (tables' ones included), in order.
  std::vector<std::string> ParagraphTexts() const;

 private:
  SavedDocx() = default;
  void Load();
  std::string bytes_;
  xml::Document main_;
};

// The attribute w:`name` of a node ("" when absent).
std::string WordAttribute(const xml::Node& node, const char* name);

// A small valid PNG of `width` by `height` pixels.
std::string TinyPng(int width, int height);

}  // namespace tabulyx::office::wordprocessing::testing
