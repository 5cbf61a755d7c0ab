// Small cairo helpers shared by the chart drawings.
#pragma once
#include <cairo.h>

#include "platform/chart/geometry.h"
#include "platform/chart/palette.h"

namespace tabulyx::chart {

inline void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// A filled polygon.
void FillPolygon(cairo_t* cr, const Point* points, int count, Rgb colour);

// A one-pixel line between pixel centres, crisp when horizontal or vertical.
void HairLine(cairo_t* cr, Point from, Point to, Rgb colour);

// The marker of series `series` on a line (circle, square, diamond,
// triangle, in turn) centred on `p`.
void DrawMarker(cairo_t* cr, Point p, size_t series, Rgb colour);

}  // namespace tabulyx::chart
