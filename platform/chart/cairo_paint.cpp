#include "platform/chart/cairo_paint.h"

#include <cmath>

namespace tabulyx::chart {

void FillPolygon(cairo_t* cr, const Point* points, int count, Rgb colour) {
  cairo_move_to(cr, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void HairLine(cairo_t* cr, Point from, Point to, Rgb colour) {
  auto snap = [](double v) { return std::floor(v) + 0.5; };
  if (from.x == to.x) from.x = to.x = snap(from.x);
  if (from.y == to.y) from.y = to.y = snap(from.y);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  cairo_set_line_width(cr, 1);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

}  // namespace tabulyx::chart
