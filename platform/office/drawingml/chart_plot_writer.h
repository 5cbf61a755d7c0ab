// The plot area of a chart part: the plot element of the chart's type with
// its series, and the axes it is drawn on.
#pragma once
#include "platform/office/drawingml/chart.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::drawingml {

void WritePlotArea(xml::XmlWriter& w, const Chart& chart);

}  // namespace tabulyx::office::drawingml
