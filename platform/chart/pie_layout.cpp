/*
 * Turns category values into slices by their share of the total size, with angles running
 * clockwise from twelve o'clock. Labels are placed along each slice's middle angle on that slice's
 * own ellipse. A label is kept only when every point QuadOf gives for its box passes InsideSlice
 * with a 2-pixel margin.
 */
#include "platform/chart/pie_layout.h"

#include <cmath>

namespace tabulyx::chart {

std::vector<PieSlice> SlicesOf(const std::vector<std::optional<double>>& values) {
  double total = 0;
  for (const auto& v : values)
    if (v) total += std::fabs(*v);
  std::vector<PieSlice> slices;
  // The negated test also catches a NaN total; a zero or infinite total gives no slices.
  if (!(total > 0) || !std::isfinite(total)) return slices;
  double angle = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // Skipped categories keep their index in the later slices. For example, values 1, missing, -3
    // give a total of 4, so slice 0 spans 0 to π/2 and slice 2 spans π/2 to 2π.
    if (!values[i] || *values[i] == 0) continue;
    PieSlice slice;
    slice.index = i;
    slice.share = std::fabs(*values[i]) / total;
    slice.start = angle;
    angle += slice.share * 2 * M_PI;
    slice.end = angle;
    slices.push_back(slice);
  }
  return slices;
}

Point Ellipse::At(double angle, double fraction) const {
  // The sine goes to x and the negated cosine to y: angle 0 is straight up, and π/2 is to the
  // right on screen.
  return {centre.x + rx * fraction * std::sin(angle), centre.y - ry * fraction * std::cos(angle)};
}

std::string ShareText(double share) {
  // 0.004 rounds to 0 and shows "<1%"; 0.456 shows "46%".
  const long percent = std::lround(share * 100);
  return percent == 0 ? "<1%" : std::to_string(percent) + "%";
}

namespace {

// True when `p` lies inside the slice, clear of its edges by `margin`.
bool InsideSlice(const Ellipse& e, const PieSlice& s, Point p, double margin) {
  // Maps the point into the unit circle that the ellipse is squashed from; y is flipped so that up
  // is positive, as in At.
  const double ux = (p.x - e.centre.x) / e.rx;
  const double uy = (e.centre.y - p.y) / e.ry;
  const double r = std::hypot(ux, uy);
  if (r > 1 - margin / e.ry) return false;
  if (s.end - s.start >= 2 * M_PI - 1e-9) return true;  // the whole pie
  // The arguments are swapped from the usual order, so the angle is measured clockwise from twelve
  // o'clock, like the slice angles.
  double angle = std::atan2(ux, uy);
  if (angle < 0) angle += 2 * M_PI;
  if (angle < s.start || angle > s.end) return false;
  // Clear of both straight edges: the distance to each edge (a ray from the
  // centre), in the circle the ellipse is squashed from.
  auto distance_to_edge = [&](double edge) {
    const double along = ux * std::sin(edge) + uy * std::cos(edge);
    // A point behind the centre along the edge's direction is nearest the ray's start, so its
    // distance is r.
    return along > 0 ? std::fabs(ux * std::cos(edge) - uy * std::sin(edge)) : r;
  };
  const double m = margin / e.ry;
  return distance_to_edge(s.start) >= m && distance_to_edge(s.end) >= m;
}

}  // namespace

std::vector<PieLabel> LayOutPieLabels(const TextMeasurer& m, const std::vector<PieSlice>& slices,
                                      const std::vector<Ellipse>& pies) {
  std::vector<PieLabel> labels;
  const double lh = m.LineHeight(TextRole::kSliceLabel);
  for (size_t i = 0; i < slices.size(); ++i) {
    const PieSlice& s = slices[i];
    const Ellipse& e = pies[i];
    PieLabel label;
    label.index = s.index;
    label.text = ShareText(s.share);
    const double w = m.Width(label.text, TextRole::kSliceLabel);
    // Nearer the rim for thin slices, where they are widest.
    for (double fraction : {0.62, 0.72}) {
      const Point c = e.At(s.Middle(), fraction);
      const Rect box{c.x - w / 2, c.y - lh / 2, w, lh};
      bool fits = true;
      for (const Point& corner : QuadOf(box)) fits = fits && InsideSlice(e, s, corner, 2);
      if (fits) {
        label.box = box;
        labels.push_back(label);
        break;
      }
    }
  }
  return labels;
}

}  // namespace tabulyx::chart
