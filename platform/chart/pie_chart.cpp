#include "platform/chart/pie_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/cairo_paint.h"
#include "platform/chart/chart_fonts.h"
#include "platform/chart/pie_layout.h"

namespace tabulyx::chart {
namespace {

constexpr double kTilt = 0.55;       // height of a 3D pie's ellipse to its width
constexpr double kThickness = 0.13;  // of a 3D pie's wall, to its width
constexpr double kExplode = 0.08;    // how far separated slices move out

// The arc of `e` from `a0` to `a1` (clockwise from twelve o'clock) added to
// the current path.
void ArcPath(cairo_t* cr, const Ellipse& e, double a0, double a1, bool forward = true) {
  cairo_save(cr);
  cairo_translate(cr, e.centre.x, e.centre.y);
  cairo_scale(cr, 1, e.ry / e.rx);
  if (forward) cairo_arc(cr, 0, 0, e.rx, a0 - M_PI / 2, a1 - M_PI / 2);
  else cairo_arc_negative(cr, 0, 0, e.rx, a1 - M_PI / 2, a0 - M_PI / 2);
  cairo_restore(cr);
}

void SlicePath(cairo_t* cr, const Ellipse& e, const PieSlice& s) {
  cairo_move_to(cr, e.centre.x, e.centre.y);
  ArcPath(cr, e, s.start, s.end);
  cairo_close_path(cr);
}

Ellipse Lowered(Ellipse e, double by) {
  e.centre.y += by;
  return e;
}

// The side wall of a 3D slice: the part of its rim that faces the viewer
// (from three o'clock round to nine), and, when separated, its cut faces.
void DrawWall(cairo_t* cr, const Ellipse& e, const PieSlice& s, double thickness, bool cut_faces, Rgb colour) {
  const Rgb wall = SideFace(colour);
  if (cut_faces) {
    for (double edge : {s.start, s.end}) {
      const Point rim = e.At(edge);
      const Point quad[] = {e.centre, rim, {rim.x, rim.y + thickness}, {e.centre.x, e.centre.y + thickness}};
      FillPolygon(cr, quad, 4, Mix(wall, colour, 0.5));
    }
  }
  const double a0 = std::max(s.start, M_PI / 2), a1 = std::min(s.end, 3 * M_PI / 2);
  if (a1 <= a0) return;
  ArcPath(cr, e, a0, a1);
  ArcPath(cr, Lowered(e, thickness), a0, a1, false);
  cairo_close_path(cr);
  SetColour(cr, wall);
  cairo_fill(cr);
}

}  // namespace

void DrawPieChart(cairo_t* cr, const ChartModel& model, size_t category_count, const Rect& region) {
  std::vector<std::optional<double>> values;
  for (size_t c = 0; c < category_count; ++c) values.push_back(model.Value(0, c));
  const std::vector<PieSlice> slices = SlicesOf(values);
  const Point centre{region.x + region.w / 2, region.y + region.h / 2};
  if (slices.empty()) {
    DrawText(cr, TextRole::kNote, "(no data)", kLabelText, {centre.x, centre.y, 0.5, 0.5, 0});
    return;
  }
  const bool deep = IsThreeD(model.type);
  const bool exploded = IsExplodedPie(model.type);
  const double spread = exploded ? 1 + kExplode : 1;
  // The largest pie the region holds: width 2 rx, height 2 ry plus the wall.
  const double tilt = deep ? kTilt : 1;
  const double thickness_share = deep ? kThickness : 0;
  double rx = std::min(region.w / 2 / spread, region.h / (2 * spread * tilt + thickness_share)) - 2;
  rx = std::max(rx, 4.0);
  const double thickness = rx * thickness_share;
  Ellipse whole{{centre.x, centre.y - thickness / 2}, rx, rx * tilt};
  std::vector<Ellipse> pies;
  for (const PieSlice& s : slices) {
    Ellipse e = whole;
    if (exploded && slices.size() > 1) {
      const Point out = whole.At(s.Middle(), kExplode);
      e.centre = out;
    }
    pies.push_back(e);
  }
  // Back slices first: a slice nearer the viewer covers those behind it.
  std::vector<size_t> order(slices.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (deep)
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return -std::cos(slices[a].Middle()) < -std::cos(slices[b].Middle());
    });
  for (size_t i : order) {
    const Rgb colour = SeriesColour(slices[i].index);
    if (deep) DrawWall(cr, pies[i], slices[i], thickness, exploded, colour);
    SlicePath(cr, pies[i], slices[i]);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    // A thin white seam sets neighbouring slices apart.
    if (slices.size() > 1) {
      cairo_set_line_width(cr, 1);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
      SetColour(cr, kBackground);
      cairo_stroke(cr);
    } else {
      cairo_new_path(cr);
    }
  }
  for (const PieLabel& label : LayOutPieLabels(ThreadTextMeasurer(), slices, pies))
    DrawText(cr, TextRole::kSliceLabel, label.text, TextColourOn(SeriesColour(label.index)),
             {label.box.x + label.box.w / 2, label.box.y + label.box.h / 2, 0.5, 0.5, 0});
}

}  // namespace tabulyx::chart
