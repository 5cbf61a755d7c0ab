/*
 * Reads a WordprocessingML styles part into Style records, indexed by id and by case-folded name,
 * both stored and local. It resolves outline level and font by walking basedOn chains, and creates
 * new styles whose XML is spliced back when the part is written. Parse resets and fills the tables
 * from the document. Add appends a record that carries its own XML. Index is the single place that
 * both use to register a style. Chain bounds each base walk, so a base loop in a damaged part
 * cannot run forever.
 */
#include "platform/office/wordprocessing/styles.h"

#include <cctype>

#include "platform/com/bstr.h"
#include "platform/office/package/package_xml.h"
#include "platform/office/wordprocessing/property_list.h"
#include "platform/office/wordprocessing/wordml.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Names are matched through this fold on both the store side (Index) and the lookup side (Find),
// so "Heading 1" and "HEADING 1" meet. The fold is done on the wide form, not byte by byte.
std::string Folded(std::string_view name) { return com::Narrow(com::FoldCase(com::Widen(name))); }

// Any unknown or missing type is read as a paragraph style.
StyleType TypeFromText(std::string_view text) {
  if (text == "character") return StyleType::Character;
  if (text == "table") return StyleType::Table;
  if (text == "numbering") return StyleType::Numbering;
  return StyleType::Paragraph;
}

const char* TypeText(StyleType type) {
  switch (type) {
    case StyleType::Character: return "character";
    case StyleType::Table: return "table";
    case StyleType::Numbering: return "numbering";
    case StyleType::Paragraph: break;
  }
  return "paragraph";
}

// The value of w:val of the named child element; nullopt when absent.
std::optional<std::string> ChildValue(const xml::Node& parent, std::string_view name) {
  for (xml::Node child = parent.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (child.NamespaceUri() != kWordNamespace || com::Narrow(child.Name()) != name) continue;
    auto value = child.Attribute("val");
    return value ? com::Narrow(*value) : std::string();
  }
  return std::nullopt;
}

xml::Node Child(const xml::Node& parent, std::string_view name) {
  for (xml::Node child = parent.FirstChildElement(); child; child = child.NextSiblingElement())
    if (child.NamespaceUri() == kWordNamespace && com::Narrow(child.Name()) == name) return child;
  return {};
}

// A toggle property's state (<w:b/>, <w:b w:val="0"/>); none when absent.
std::optional<bool> Toggle(const xml::Node& rpr, std::string_view name) {
  // A bare <w:b/> has no w:val and so yields "", which is not one of the false spellings and
  // counts as on. <w:b w:val="off"/> counts as off.
  auto value = ChildValue(rpr, name);
  if (!value) return std::nullopt;
  return !(*value == "0" || *value == "false" || *value == "off");
}

std::string FontName(const xml::Node& rpr) {
  xml::Node fonts = Child(rpr, "rFonts");
  return fonts ? com::Narrow(fonts.AttributeOr("ascii")) : std::string();
}

// w:sz is in half-points, so "24" gives 12 points. Trailing junk, zero, a negative value or a
// missing value gives 0, which callers read as "sets no size".
double HalfPoints(const std::optional<std::string>& value) {
  if (!value || value->empty()) return 0;
  char* end = nullptr;
  const double half_points = std::strtod(value->c_str(), &end);
  return end && *end == '\0' && half_points > 0 ? half_points / 2 : 0;
}

// A style id from a name: its letters and digits, as Word derives ids
// ("Annotation LeftHeader" -> "AnnotationLeftHeader"); "Style" when none.
std::string IdFromName(std::string_view name) {
  // Bytes are tested one at a time, so only ASCII letters and digits survive. For example,
  // "Heading 1" becomes "Heading1", and "- -" becomes "Style".
  std::string id;
  for (unsigned char c : name)
    if (std::isalnum(c)) id += static_cast<char>(c);
  return id.empty() ? "Style" : id;
}

}  // namespace

// Four stored names map to fixed display names. Names with any capital or non-ASCII byte are taken
// as already shown as stored.
std::string Style::NameLocal() const {
  if (name == "annotation text") return "Comment Text";
  if (name == "annotation reference") return "Comment Reference";
  if (name == "annotation subject") return "Comment Subject";
  if (name == "Normal Table") return "Table Normal";
  // Built-in styles are stored in lower case; Word shows each word
  // capitalised ("heading 1" -> "Heading 1", "toc 2" -> "TOC 2").
  for (unsigned char c : name)
    if (std::isupper(c) || c >= 0x80) return name;
  // substr(3) keeps the space, so "toc 2" becomes "TOC 2".
  if (name.starts_with("toc ")) return "TOC" + name.substr(3);
  std::string local = name;
  bool word_start = true;
  // Capitalises the first letter and each letter after a space: "heading 1" becomes "Heading 1",
  // and "table of figures" becomes "Table Of Figures".
  for (char& c : local) {
    if (word_start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    word_start = c == ' ';
  }
  return local;
}

// Both checks come before the reset, so a part that fails to load or is not a styles root leaves
// the previous sheet intact.
Status StyleSheet::Parse(std::string xml) {
  xml::Document doc;
  if (xml::ParseResult parsed = doc.LoadUtf8(xml); !parsed) {
    return Status::Failure(com::E_FAIL, "The styles are not readable XML: " + parsed.Describe());
  }
  xml::Node root = doc.DocumentElement();
  if (root.NamespaceUri() != kWordNamespace || root.Name() != u"styles") {
    return Status::Failure(com::E_FAIL, "The styles part holds no WordprocessingML styles");
  }
  styles_.clear();
  by_name_.clear();
  by_id_.clear();
  default_paragraph_ = -1;
  default_font_size_ = 10;
  added_ = 0;
  // Each Child step looks in the previous result. Size and font defaults change only when the part
  // gives a positive size or a non-empty name; otherwise 10 points and the existing name remain.
  if (xml::Node defaults = Child(Child(Child(root, "docDefaults"), "rPrDefault"), "rPr")) {
    if (double size = HalfPoints(ChildValue(defaults, "sz")); size > 0) default_font_size_ = size;
    if (std::string name = FontName(defaults); !name.empty()) default_font_name_ = name;
  }
  for (xml::Node node = root.FirstChildElement(); node; node = node.NextSiblingElement()) {
    if (node.NamespaceUri() != kWordNamespace || node.Name() != u"style") continue;
    Style style;
    style.id = com::Narrow(node.AttributeOr("styleId"));
    style.type = TypeFromText(com::Narrow(node.AttributeOr("type", u"paragraph")));
    const std::string is_default = com::Narrow(node.AttributeOr("default"));
    style.is_default = is_default == "1" || is_default == "true" || is_default == "on";
    // A style without w:name is known by its id.
    style.name = ChildValue(node, "name").value_or(style.id);
    style.based_on = ChildValue(node, "basedOn").value_or("");
    style.next = ChildValue(node, "next").value_or("");
    if (auto level = ChildValue(Child(node, "pPr"), "outlineLvl")) {
      char* end = nullptr;
      const long value = std::strtol(level->c_str(), &end, 10);
      // Only 0 to 9 are kept. 9 marks body text and is dropped later by OutlineLevel.
      if (end && *end == '\0' && value >= 0 && value <= 9) style.outline_level = static_cast<int>(value);
    }
    const xml::Node rpr = Child(node, "rPr");
    style.font_size = HalfPoints(ChildValue(rpr, "sz"));
    style.font_name = FontName(rpr);
    style.bold = Toggle(rpr, "b");
    style.italic = Toggle(rpr, "i");
    // The record is fully read before this test, but a style with no id cannot be found by basedOn
    // or FindById, so it is dropped.
    if (style.id.empty()) continue;
    styles_.push_back(std::move(style));
    Index(static_cast<int>(styles_.size()) - 1);
  }
  // Stored only after a full read; Xml splices added styles into these bytes.
  xml_ = std::move(xml);
  return {};
}

// try_emplace keeps the first claimant of each id and name, so later duplicates stay in styles_
// but cannot be found by them. Both the stored and the local name map to the style. The first
// default paragraph style becomes the default.
void StyleSheet::Index(int index) {
  const Style& style = styles_[static_cast<size_t>(index)];
  by_id_.try_emplace(style.id, index);
  by_name_.try_emplace(Folded(style.name), index);
  by_name_.try_emplace(Folded(style.NameLocal()), index);
  if (style.is_default && style.type == StyleType::Paragraph && default_paragraph_ < 0) default_paragraph_ = index;
}

int StyleSheet::Find(std::string_view name) const {
  auto it = by_name_.find(Folded(name));
  return it == by_name_.end() ? -1 : it->second;
}

int StyleSheet::FindById(std::string_view id) const {
  auto it = by_id_.find(std::string(id));
  return it == by_id_.end() ? -1 : it->second;
}

// *index is set to -1 first, so a caller sees -1 on every refusal.
Status StyleSheet::Add(std::string_view name, StyleType type, int based_on, std::string_view properties, int* index,
                       bool custom) {
  if (index) *index = -1;
  // The limit is counted in wide characters after Widen, not in UTF-8 bytes.
  if (name.empty() || com::Widen(name).size() > 253) {
    return Status::Failure(com::E_INVALIDARG, "A style name has 1 to 253 characters");
  }
  // Find folds case and also sees local names, so "heading 1" is refused when "Heading 1" exists.
  if (Find(name) >= 0) {
    return Status::Failure(com::E_INVALIDARG, "The document already has a style named \"" + std::string(name) + "\"");
  }
  Style added;
  added.name = std::string(name);
  added.type = type;
  const std::string base = IdFromName(name);
  added.id = base;
  // Ids are made unique by suffixing: with "MyStyle" taken, the next is "MyStyle1", then
  // "MyStyle2".
  for (int n = 1; by_id_.contains(added.id); ++n) added.id = base + std::to_string(n);
  // A base index out of range is ignored, and the style gets no basedOn.
  if (based_on >= 0 && static_cast<size_t>(based_on) < styles_.size()) added.based_on = style(based_on).id;
  std::string xml = "<w:style w:type=\"";
  xml += TypeText(type);
  xml += custom ? "\" w:customStyle=\"1\" w:styleId=\"" : "\" w:styleId=\"";
  xml += added.id + "\">";
  xml += ValueElement("name", added.name);
  if (!added.based_on.empty()) xml += ValueElement("basedOn", added.based_on);
  if (custom) xml += "<w:qFormat/>";
  xml += properties;
  xml += "</w:style>";
  // What the new style sets that lookups ask for: its outline level and size.
  xml::Document own;
  // The properties are parsed on their own, wrapped in a root that declares the w prefix, so
  // lookups see the new style's level and font. If they do not parse, the style is still added,
  // just without those values.
  if (own.LoadUtf8("<w:style xmlns:w=\"" + std::string(kWordNamespace) + "\">" + std::string(properties) + "</w:style>")) {
    const xml::Node node = own.DocumentElement();
    if (auto level = ChildValue(Child(node, "pPr"), "outlineLvl")) {
      // Unlike Parse, only a single digit is accepted here.
      if (level->size() == 1 && (*level)[0] >= '0' && (*level)[0] <= '9') added.outline_level = (*level)[0] - '0';
    }
    const xml::Node rpr = Child(node, "rPr");
    added.font_size = HalfPoints(ChildValue(rpr, "sz"));
    added.font_name = FontName(rpr);
    added.bold = Toggle(rpr, "b");
    added.italic = Toggle(rpr, "i");
  }
  added.xml = std::move(xml);
  styles_.push_back(std::move(added));
  // added_ > 0 is what makes changed() true and Xml() splice.
  ++added_;
  Index(static_cast<int>(styles_.size()) - 1);
  if (index) *index = static_cast<int>(styles_.size()) - 1;
  return {};
}

// Returns the base's index through its id, or -1 for no base, an unknown id, or a depth past 32.
int StyleSheet::Chain(int index, int depth) const {
  // The base of a style, or -1; loops in a damaged part end the chain.
  if (depth > 32 || index < 0) return -1;
  return FindById(style(index).based_on);
}

std::optional<int> StyleSheet::OutlineLevel(int index) const {
  // Each step moves to the base, and both the depth test and Chain stop the walk after about 32
  // steps even if the bases form a loop.
  for (int depth = 0; index >= 0 && depth < 32; ++depth, index = Chain(index, depth)) {
    if (const auto& level = style(index).outline_level) {
      // A style that sets 9 ends the search as body text; its bases are not consulted.
      if (*level >= 9) return std::nullopt;  // 9 is body text
      return level;
    }
  }
  return std::nullopt;
}

// The nearest style in the chain with a positive size wins. For example, a style with no size of
// its own, based on one with 14 points, gives 14.
double StyleSheet::FontSize(int index) const {
  for (int depth = 0; index >= 0 && depth < 32; ++depth, index = Chain(index, depth))
    if (style(index).font_size > 0) return style(index).font_size;
  return default_font_size_;
}

StyleSheet::TextFont StyleSheet::FontOf(int index) const {
  TextFont font{default_font_name_, default_font_size_, false, false};
  bool named = false, sized = false, weighted = false, slanted = false;
  // Each attribute is resolved on its own: the nearest style that sets it wins, and the four flags
  // stop later bases from overriding it. For example, a style setting only italic, based on a bold
  // style, gives bold italic.
  for (int depth = 0; index >= 0 && depth < 32; ++depth, index = Chain(index, depth)) {
    const Style& s = style(index);
    if (!named && !s.font_name.empty()) font.name = s.font_name, named = true;
    if (!sized && s.font_size > 0) font.size = s.font_size, sized = true;
    if (!weighted && s.bold) font.bold = *s.bold, weighted = true;
    if (!slanted && s.italic) font.italic = *s.italic, slanted = true;
  }
  return font;
}

std::string StyleSheet::Xml() const {
  // Without additions the bytes read are returned untouched.
  if (added_ == 0) return xml_;
  std::string added;
  // Only added styles carry XML, so this concatenates just those, in the order they were added.
  for (const Style& style : styles_) added += style.xml;
  // The last "</" is the root's closing tag, so added styles land as its last children.
  const size_t end = xml_.rfind("</");
  if (end == std::string::npos) return xml_;
  return xml_.substr(0, end) + added + xml_.substr(end);
}

// Size 20 is in half-points, or 10 points, which agrees with the default_font_size_ a sheet starts
// with.
std::string MinimalStylesXml() {
  return std::string(package::kXmlDeclaration) + "<w:styles xmlns:w=\"" + std::string(kWordNamespace) +
         "\"><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:rPrDefault>"
         "<w:pPrDefault/></w:docDefaults>"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
         "<w:qFormat/></w:style></w:styles>";
}

}  // namespace tabulyx::office::wordprocessing
