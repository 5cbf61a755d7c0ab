// The axes of a bar or line chart part: the category axis, the value axis
// and, for a 3-D column with its series one behind the other, the depth
// (series) axis; each refers to the one it crosses by id.
#pragma once
#include <optional>

#include "platform/office/drawingml/chart.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::drawingml {

// Fixed ids: one chart part has one set of axes. Positive, as the schema
// types them unsigned.
inline constexpr long long kCategoryAxisId = 500000001;
inline constexpr long long kValueAxisId = 500000002;
inline constexpr long long kDepthAxisId = 500000003;

struct AxisIds {
  long long category = kCategoryAxisId;
  long long value = kValueAxisId;
  std::optional<long long> depth;
};

void WriteAxes(xml::XmlWriter& w, const Chart& chart, const AxisIds& ids);

}  // namespace tabulyx::office::drawingml
