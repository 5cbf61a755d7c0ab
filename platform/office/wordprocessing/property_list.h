// The property elements of a paragraph, run or table part (w:pPr, w:rPr,
// ...) as XML: one element per name, whatever a template brought and what
// the engine sets, written back in the order the schema wants them.
// Setting a property replaces the element of that name.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabulyx::office::wordprocessing {

// Which properties element a list belongs to; it decides the order.
enum class PropertyKind { Paragraph, Run, Table, TableRow, TableCell };

class PropertyList {
 public:
  // Sets the element `name` (local name, "jc") to `xml`, the whole element
  // with the w: prefix ("<w:jc w:val=\"center\"/>").
  void Set(std::string_view name, std::string xml);
  void Remove(std::string_view name);
  // The element's XML; null when the list has none of that name.
  const std::string* Find(std::string_view name) const;
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  // Writes the elements in schema order after `leading` (the style
  // reference, written first), wrapped in `wrapper` ("w:pPr"); nothing at
  // all when both are empty.
  void Write(std::string& out, PropertyKind kind, std::string_view wrapper, std::string_view leading = {}) const;

  friend bool operator==(const PropertyList&, const PropertyList&) = default;

 private:
  std::vector<std::pair<std::string, std::string>> items_;  // local name, element
};

// Appends `text` escaped for an attribute value in double quotes.
void AppendAttributeText(std::string& out, std::string_view text);
// Helpers for the elements the engine writes: <w:name w:val="value"/>,
// the value escaped.
std::string ValueElement(std::string_view name, std::string_view value);
// <w:name/> for true, <w:name w:val="0"/> for false.
std::string ToggleElement(std::string_view name, bool on);
// The value of w:val in an element written by ValueElement (or by Word),
// as it stands in the XML; empty when there is none.
std::string ValueOf(std::string_view element);

}  // namespace tabulyx::office::wordprocessing
