// One leaf variable's chartable elements as they occur in an axis: one
// block per leaf variable and per combination of the parent elements above
// it, with the labels that tell the occurrences apart.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xml/dom.h"

namespace tabulyx::excel {

class CChartBlock {
 public:
  // Room for `capacity` elements; the element count starts at 0.
  // `axis_path`: "Variable: Element" per parent level, joined by ", ";
  // `axis_element_path`: the parent element labels alone, joined by ", ".
  void Initialize(std::int64_t capacity, std::u16string axis_name, std::u16string axis_path,
                  std::u16string axis_element_path);

  // Appends an element with its heading and its leaf position in the
  // table's axis (0-based). Raises "Unable to add element" once the
  // capacity is used up.
  void AddElement(xml::Node element, xml::Node heading, std::int64_t index);

  // Entry i; raise "Invalid arguments" unless 0 <= i < ElementCount().
  xml::Node ElementNode(std::int64_t i) const;
  xml::Node ElementHeading(std::int64_t i) const;
  std::int64_t ElementIndex(std::int64_t i) const;

  const std::u16string& AxisName() const { return axis_name_; }
  const std::u16string& AxisPath() const { return axis_path_; }
  const std::u16string& AxisElementPath() const { return axis_element_path_; }
  std::int64_t ElementCount() const { return static_cast<std::int64_t>(entries_.size()); }

 private:
  struct Entry {
    xml::Node element;
    xml::Node heading;
    std::int64_t index = 0;
  };
  const Entry& At(std::int64_t i, const char16_t* routine) const;

  std::vector<Entry> entries_;
  std::int64_t capacity_ = 0;
  std::u16string axis_name_, axis_path_, axis_element_path_;
};

}  // namespace tabulyx::excel
