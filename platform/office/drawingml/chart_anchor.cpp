/*
 * Writes the spreadsheet drawing XML that places chart frames on a worksheet. Positions arrive in
 * points, and EmuFromPoints rounds them to EMUs. With a SheetGeometry, Locate walks the column
 * widths and row heights to turn each frame corner into a cell index and an offset into that cell,
 * giving a two-cell anchor. Without one, the frame gets an absolute anchor of position and size.
 * Either anchor holds the same graphic frame, which points to the chart through its relationship
 * id, followed by an empty client data element.
 */
#include "platform/office/drawingml/chart_anchor.h"

#include <algorithm>
#include <cmath>

#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

constexpr std::string_view kSpreadsheetDrawingNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
// These are Excel's grid limits; they bound Locate, so a frame far to the right or bottom is
// anchored in the last column or row.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

struct CellPoint {
  int index = 0;
  std::int64_t offset = 0;  // EMU into the cell
};

// The cell a distance falls into along one direction, and how far into it.
CellPoint Locate(double points, const std::function<double(int)>& size, int cells) {
  // Adds cell sizes until the next edge would pass the distance, and a distance exactly on an edge
  // belongs to the cell after it. With 48-point columns, 100 points gives column 2 (start 96) and
  // an offset of 4 points, or 50800 EMU. Negative sizes count as 0, and the walk stops at the last
  // cell, whose offset then takes the whole remainder.
  CellPoint found;
  double start = 0;
  while (found.index < cells - 1) {
    double next = start + std::max(0.0, size(found.index));
    if (next > points) break;
    start = next;
    ++found.index;
  }
  found.offset = EmuFromPoints(points - start);
  return found;
}

// Writes any integer as element text: cell indexes as well as EMU offsets.
void WriteEmuValue(xml::XmlWriter& w, std::string_view element, long long value) {
  w.StartElement(element);
  w.Characters(std::to_string(value));
  w.EndElement(element);
}

void WriteMarker(xml::XmlWriter& w, std::string_view element, CellPoint column, CellPoint row) {
  w.StartElement(element);
  WriteEmuValue(w, "xdr:col", column.index);
  WriteEmuValue(w, "xdr:colOff", column.offset);
  WriteEmuValue(w, "xdr:row", row.index);
  WriteEmuValue(w, "xdr:rowOff", row.offset);
  w.EndElement(element);
}

void WriteEmuPair(xml::XmlWriter& w, std::string_view element, const char* x, const char* y, double px,
                  double py) {
  w.StartElement(element);
  w.Attribute(x, std::string_view(std::to_string(EmuFromPoints(px))));
  w.Attribute(y, std::string_view(std::to_string(EmuFromPoints(py))));
  w.EndElement(element, xml::XmlWriter::Empty::SelfClose);
}

void WriteGraphicFrame(xml::XmlWriter& w, const ChartFrame& frame) {
  w.StartElement("xdr:graphicFrame");
  w.Attribute("macro", std::string_view());
  w.StartElement("xdr:nvGraphicFramePr");
  w.StartElement("xdr:cNvPr");
  w.Attribute("id", std::string_view(std::to_string(frame.id)));
  w.Attribute("name", frame.name);
  w.EndElement("xdr:cNvPr", xml::XmlWriter::Empty::SelfClose);
  w.StartElement("xdr:cNvGraphicFramePr");
  w.EndElement("xdr:cNvGraphicFramePr", xml::XmlWriter::Empty::SelfClose);
  w.EndElement("xdr:nvGraphicFramePr");
  // The frame's own transform is not used in a worksheet: the anchor places it.
  w.StartElement("xdr:xfrm");
  WriteEmuPair(w, "a:off", "x", "y", 0, 0);
  WriteEmuPair(w, "a:ext", "cx", "cy", 0, 0);
  w.EndElement("xdr:xfrm");
  w.StartElement("a:graphic");
  w.StartElement("a:graphicData");
  w.Attribute("uri", kChartNamespace);
  w.StartElement("c:chart");
  // The drawing part must hold a relationship with this id that targets the chart part.
  w.Attribute("r:id", frame.chart_relationship_id);
  w.EndElement("c:chart", xml::XmlWriter::Empty::SelfClose);
  w.EndElement("a:graphicData");
  w.EndElement("a:graphic");
  w.EndElement("xdr:graphicFrame");
}

void WriteClientData(xml::XmlWriter& w) {
  w.StartElement("xdr:clientData");
  w.EndElement("xdr:clientData", xml::XmlWriter::Empty::SelfClose);
}

}  // namespace

// llround rounds to the nearest EMU, with halves away from zero; half a point is exactly 6350 EMU.
std::int64_t EmuFromPoints(double points) { return std::llround(points * kEmuPerPoint); }

void WriteChartAnchor(xml::XmlWriter& w, const ChartFrame& frame, const SheetGeometry* geometry) {
  if (geometry) {
    w.StartElement("xdr:twoCellAnchor");
    // The to marker is located from the far corner (left plus width, top plus height), so the
    // frame stretches over every cell between its two corners.
    WriteMarker(w, "xdr:from", Locate(frame.left, geometry->column_width, kMaxColumns),
                Locate(frame.top, geometry->row_height, kMaxRows));
    WriteMarker(w, "xdr:to", Locate(frame.left + frame.width, geometry->column_width, kMaxColumns),
                Locate(frame.top + frame.height, geometry->row_height, kMaxRows));
    WriteGraphicFrame(w, frame);
    WriteClientData(w);
    w.EndElement("xdr:twoCellAnchor");
  } else {
    w.StartElement("xdr:absoluteAnchor");
    WriteEmuPair(w, "xdr:pos", "x", "y", frame.left, frame.top);
    WriteEmuPair(w, "xdr:ext", "cx", "cy", frame.width, frame.height);
    WriteGraphicFrame(w, frame);
    WriteClientData(w);
    w.EndElement("xdr:absoluteAnchor");
  }
}

std::string DrawingPartXml(const std::vector<ChartFrame>& frames, const SheetGeometry* geometry) {
  // Frames are written in vector order, and all of them use the same geometry, or none.
  return PartXml("xdr:wsDr", {{"xmlns:xdr", kSpreadsheetDrawingNamespace}}, [&](xml::XmlWriter& w) {
    for (const ChartFrame& frame : frames) WriteChartAnchor(w, frame, geometry);
  });
}

}  // namespace tabulyx::office::drawingml
