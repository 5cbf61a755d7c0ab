// A document's styles (Document.Styles) over its styles part: each style's
// id, name, type, base and following style, the outline level and font
// size it sets, found by name as Word finds them (the stored name or the
// local name Word shows, without regard to case). Styles added by the
// engine are spliced into the part when it is written; the rest of the part
// (document defaults, latent styles, every style's formatting) stays as the
// template had it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::wordprocessing {

enum class StyleType { Paragraph = 1, Character = 2, Table = 3, Numbering = 4 };

struct Style {
  std::string id;       // w:styleId
  std::string name;     // w:name as stored: "heading 1" for a built-in style
  StyleType type = StyleType::Paragraph;
  std::string based_on; // style id; empty for none
  std::string next;     // style id of the following paragraph; empty: the same style
  std::optional<int> outline_level;  // its own w:outlineLvl (0 is a first-level heading)
  double font_size = 0;              // its own size in points; 0: none of its own
  std::string font_name;             // its own font (w:rFonts w:ascii); empty: none of its own
  std::optional<bool> bold;          // its own weight and slant; none: from its base
  std::optional<bool> italic;
  bool is_default = false;
  std::string xml;      // the w:style element of a style the engine added; empty for the part's own

  // The name Word shows: "Heading 1" for the stored "heading 1".
  std::string NameLocal() const;
};

class StyleSheet {
 public:
  // Reads a styles part; fails with the parser's reason. The part's bytes
  // are kept and written back unchanged unless styles are added.
  Status Parse(std::string xml);

  size_t size() const { return styles_.size(); }
  const Style& style(int index) const { return styles_[static_cast<size_t>(index)]; }
  // By name (stored or local, letter case ignored); -1 when none.
  int Find(std::string_view name) const;
  int FindById(std::string_view id) const;
  // The default paragraph style ("Normal"); -1 when the part names none.
  int DefaultParagraphStyle() const { return default_paragraph_; }

  // Styles.Add: a new style of `type` based on `based_on` (an index, -1 for
  // none), with `properties` inside its element (w:pPr and w:rPr XML, in
  // that order). `custom` false adds one of Word's built-in styles under
  // its stored name ("toc 1"). Refused: an empty name, one over 253
  // characters, a name already taken.
  Status Add(std::string_view name, StyleType type, int based_on, std::string_view properties = {},
             int* index = nullptr, bool custom = true);

  // The outline level a paragraph in this style has (0 to 8), taken from
  // its base styles where it sets none; nullopt for body text.
  std::optional<int> OutlineLevel(int index) const;
  // The font size in points, from the style, its bases or the document
  // defaults; 10 where nothing sets one.
  double FontSize(int index) const;

  // The font a paragraph in this style shows its text in: name, size,
  // weight and slant, each from the style or its bases, else the document
  // defaults (index -1: the defaults alone).
  struct TextFont {
    std::string name;
    double size = 10;
    bool bold = false;
    bool italic = false;
  };
  TextFont FontOf(int index) const;

  bool changed() const { return added_ > 0; }
  // The part's XML: the bytes read, with the added styles before the end
  // of the root element.
  std::string Xml() const;

 private:
  void Index(int index);
  int Chain(int index, int depth) const;

  std::string xml_;
  std::vector<Style> styles_;
  std::unordered_map<std::string, int> by_name_;  // folded stored and local names
  std::unordered_map<std::string, int> by_id_;
  int default_paragraph_ = -1;
  double default_font_size_ = 10;
  std::string default_font_name_ = "Times New Roman";
  int added_ = 0;
};

// The styles part of a document made without a template: the document
// defaults and "Normal".
std::string MinimalStylesXml();

}  // namespace tabulyx::office::wordprocessing
