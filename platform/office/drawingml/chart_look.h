// The formatting a chart template brought: elements of its chart part kept
// as XML (re-written with the c: and a: prefixes, without anything that
// refers to the template's own relationships), keyed by element name, and
// written back at their places in the schema's order. Data, texts and the
// settings a caller makes (scales, tick spacing, legend position, title
// font) are not in here: a template sets those in the chart model itself,
// so a later setting replaces them.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace tabulyx::office::drawingml {

// Element local name -> the element's XML.
using Fragments = std::map<std::string, std::string>;

struct SeriesLook {
  Fragments elements;                    // spPr, marker, dLbls, smooth, invertIfNegative, shape
  std::vector<std::string> data_points;  // c:dPt (a pie's slice colours)
};

struct AxisLook {
  Fragments elements;  // delete, majorGridlines, minorGridlines, minorTickMark, tickLblPos, spPr, txPr,
                       // crosses, lblAlgn, lblOffset, noMultiLvlLbl, crossBetween, minorUnit, dispUnits
  Fragments title;     // layout, overlay, spPr, txPr
};

struct ChartLook {
  // False for Excel's default formatting (no template): the writer then adds
  // what a new Excel chart has, such as value axis gridlines.
  bool from_template = false;
  Fragments space;      // chartSpace: roundedCorners, style, clrMapOvr, spPr, txPr
  Fragments chart;      // chart: view3D, floor, sideWall, backWall, dispBlanksAs
  Fragments plot_area;  // layout, spPr
  Fragments plot;       // the plot element: varyColors, dLbls, gapWidth, overlap, gapDepth, shape,
                        // firstSliceAng, dropLines, hiLowLines, upDownBars, serLines
  std::vector<SeriesLook> series;  // by series index; later series keep the defaults
  Fragments title;      // layout, overlay, spPr, txPr
  Fragments legend;     // layout, overlay, spPr, txPr
  AxisLook category_axis;
  AxisLook value_axis;
};

}  // namespace tabulyx::office::drawingml
