// Where a chart sits on a worksheet: the anchor element of a worksheet's
// drawing part (xdr:wsDr) holding a graphic frame that points to the chart
// part, and a whole drawing part of such frames. Positions come in points
// from the sheet's top-left corner, as ChartObjects.Add takes them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_writer.h"

namespace tabulyx::office::drawingml {

inline constexpr std::string_view kDrawingContentType = "application/vnd.openxmlformats-officedocument.drawing+xml";
inline constexpr std::string_view kDrawingRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";

inline constexpr std::int64_t kEmuPerPoint = 12700;
std::int64_t EmuFromPoints(double points);

struct ChartFrame {
  int id = 1;                         // unique among the drawing's shapes, from 1
  std::string name;                   // "Chart 1"
  std::string chart_relationship_id;  // the drawing part's "chart" relationship
  double left = 0, top = 0, width = 0, height = 0;  // points
};

// Column widths and row heights of the sheet in points, by 0-based index.
// With them a frame is anchored to the cells under its corners (moving and
// sizing with them, as Excel anchors a chart object); without, at fixed
// positions.
struct SheetGeometry {
  std::function<double(int column)> column_width;
  std::function<double(int row)> row_height;
};

// xdr:twoCellAnchor (with geometry) or xdr:absoluteAnchor. The enclosing
// element must declare the xdr, a, c and r prefixes (DrawingPartXml does).
void WriteChartAnchor(xml::XmlWriter& w, const ChartFrame& frame, const SheetGeometry* geometry = nullptr);

// A worksheet drawing part of chart frames, XML declaration included.
std::string DrawingPartXml(const std::vector<ChartFrame>& frames, const SheetGeometry* geometry = nullptr);

}  // namespace tabulyx::office::drawingml
