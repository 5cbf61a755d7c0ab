// The chart block: a bounded list of (element, heading, leaf position).
#include "excel/charts/chart_block.h"

#include "tables_xml/render_error.h"

namespace tabulyx::excel {

void CChartBlock::Initialize(std::int64_t capacity, std::u16string axis_name, std::u16string axis_path,
                             std::u16string axis_element_path) {
  // A negative capacity counts as 0, so every later AddElement raises.
  capacity_ = capacity < 0 ? 0 : capacity;
  // Re-initialising drops any earlier entries, so a block can be reused.
  entries_.clear();
  entries_.reserve(static_cast<size_t>(capacity_));
  axis_name_ = std::move(axis_name);
  axis_path_ = std::move(axis_path);
  axis_element_path_ = std::move(axis_element_path);
}

void CChartBlock::AddElement(xml::Node element, xml::Node heading, std::int64_t index) {
  // The limit comes from the stored capacity and not from the vector, since push_back alone would
  // grow past the reserve.
  if (ElementCount() >= capacity_) tables_xml::RaiseMacroError(u"CChartBlock.AddElement", u"Unable to add element");
  entries_.push_back(Entry{element, heading, index});
}

const CChartBlock::Entry& CChartBlock::At(std::int64_t i, const char16_t* routine) const {
  // The error names the public accessor that asked, for example "CChartBlock.ElementIndex".
  if (i < 0 || i >= ElementCount())
    tables_xml::RaiseMacroError(std::u16string(u"CChartBlock.") + routine, u"Invalid arguments");
  return entries_[static_cast<size_t>(i)];
}

xml::Node CChartBlock::ElementNode(std::int64_t i) const { return At(i, u"ElementNode").element; }
xml::Node CChartBlock::ElementHeading(std::int64_t i) const { return At(i, u"ElementHeading").heading; }
std::int64_t CChartBlock::ElementIndex(std::int64_t i) const { return At(i, u"ElementIndex").index; }

}  // namespace tabulyx::excel
