/*
 * Overlap tests for axis-aligned rectangles and for convex four-cornered shapes. Both treat
 * contact within a small tolerance as no overlap. The quad test applies the separating-axis method
 * on the edge normals of both shapes.
 */
#include "platform/chart/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tabulyx::chart {

// Corners go in the order (x,y), (right,y), (right,bottom), (x,bottom), so consecutive points form
// the edges.
Quad QuadOf(const Rect& r) { return {Point{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}; }

bool Overlap(const Rect& a, const Rect& b) {
  constexpr double kTouch = 1e-6;
  // Shared edges do not count as overlap. For example, rectangles spanning x 0..10 and 10..20 give
  // 10 < 10 - 1e-6, which is false.
  return a.x < b.right() - kTouch && b.x < a.right() - kTouch && a.y < b.bottom() - kTouch && b.y < a.bottom() - kTouch;
}

namespace {

// Projects both quads on the normal of each edge of `edges`; a gap on any
// of them separates the quads.
bool SeparatedAlongEdgesOf(const Quad& edges, const Quad& a, const Quad& b) {
  constexpr double kTouch = 1e-6;
  for (size_t i = 0; i < edges.size(); ++i) {
    const Point& p = edges[i];
    const Point& q = edges[(i + 1) % edges.size()];
    // (q.y - p.y, p.x - q.x) is perpendicular to the edge from p to q. It is not normalized, so
    // the tolerance below is scaled by its size.
    const double nx = q.y - p.y;
    const double ny = p.x - q.x;
    double a_min = std::numeric_limits<double>::max(), a_max = -a_min;
    double b_min = a_min, b_max = -a_min;
    for (const Point& c : a) {
      const double d = c.x * nx + c.y * ny;
      a_min = std::min(a_min, d);
      a_max = std::max(a_max, d);
    }
    for (const Point& c : b) {
      const double d = c.x * nx + c.y * ny;
      b_min = std::min(b_min, d);
      b_max = std::max(b_max, d);
    }
    // For example, an edge from (0,0) to (100,0) gives the normal (0,-100), a scale of 100, and a
    // tolerance of 1e-4 in projected units.
    const double scale = std::max(1.0, std::abs(nx) + std::abs(ny));
    if (a_max <= b_min + kTouch * scale || b_max <= a_min + kTouch * scale) return true;
  }
  return false;
}

}  // namespace

// The edges of both shapes must be tried: two convex quads overlap only when no edge normal of
// either one separates them.
bool Overlap(const Quad& a, const Quad& b) { return !SeparatedAlongEdgesOf(a, a, b) && !SeparatedAlongEdgesOf(b, a, b); }

}  // namespace tabulyx::chart
