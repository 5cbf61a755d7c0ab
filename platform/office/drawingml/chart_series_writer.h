// The c:ser element of one series in the plot it belongs to: name,
// formatting, data labels, categories and values with their caches.
#pragma once
#include <cstddef>

#include "platform/office/drawingml/chart.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::drawingml {

void WriteSeries(xml::XmlWriter& w, const Chart& chart, size_t index);

}  // namespace tabulyx::office::drawingml
