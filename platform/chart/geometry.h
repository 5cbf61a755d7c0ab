// Plain geometry for chart layout: rectangles, points and the four corners of
// a (possibly rotated) text box, with the intersection tests layout relies on.
#pragma once
#include <array>

namespace tabulyx::chart {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool Contains(const Rect& r, double slack = 0.5) const {
    return r.x >= x - slack && r.y >= y - slack && r.right() <= right() + slack && r.bottom() <= bottom() + slack;
  }
};

// Four corners in drawing order; a rotated label's box.
using Quad = std::array<Point, 4>;

Quad QuadOf(const Rect& r);

// True when two axis-aligned rectangles share more than a touching edge.
bool Overlap(const Rect& a, const Rect& b);

// True when two convex quads share area (separating axis test); boxes that
// only touch do not overlap.
bool Overlap(const Quad& a, const Quad& b);

}  // namespace tabulyx::chart
