/*
 * Cairo drawing primitives for the charts: filled polygons, one-pixel lines snapped to pixel
 * centres, and per-series markers. Each helper sets its own colour and ends with a fill or stroke,
 * which uses up the current path.
 */
#include "platform/chart/cairo_paint.h"

#include <cmath>

namespace tabulyx::chart {

void FillPolygon(cairo_t* cr, const Point* points, int count, Rgb colour) {
  // Reads points[0] before any check, so `count` must be at least one.
  cairo_move_to(cr, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void HairLine(cairo_t* cr, Point from, Point to, Rgb colour) {
  auto snap = [](double v) { return std::floor(v) + 0.5; };
  // A one-pixel stroke centred on a whole coordinate would smear across two pixels; e.g. y 10 or
  // 10.7 both become 10.5, which covers only row 10.
  if (from.x == to.x) from.x = to.x = snap(from.x);
  if (from.y == to.y) from.y = to.y = snap(from.y);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  cairo_set_line_width(cr, 1);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

void DrawMarker(cairo_t* cr, Point p, size_t series, Rgb colour) {
  constexpr double r = 3.5;
  // Shapes repeat every four series, so series 5 gets the square.
  switch (series % 4) {
    case 0: cairo_arc(cr, p.x, p.y, r, 0, 2 * M_PI); break;
    case 1: cairo_rectangle(cr, p.x - r * 0.85, p.y - r * 0.85, r * 1.7, r * 1.7); break;
    case 2:
      cairo_move_to(cr, p.x, p.y - r * 1.2);
      cairo_line_to(cr, p.x + r * 1.2, p.y);
      cairo_line_to(cr, p.x, p.y + r * 1.2);
      cairo_line_to(cr, p.x - r * 1.2, p.y);
      cairo_close_path(cr);
      break;
    default:
      cairo_move_to(cr, p.x, p.y - r * 1.2);
      cairo_line_to(cr, p.x + r * 1.1, p.y + r * 0.8);
      cairo_line_to(cr, p.x - r * 1.1, p.y + r * 0.8);
      cairo_close_path(cr);
  }
  SetColour(cr, colour);
  cairo_fill(cr);
}

}  // namespace tabulyx::chart
