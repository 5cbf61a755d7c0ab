/*
 * Draws column, bar and line charts with cairo. DrawCartesianChart computes each series' value
 * extents and lays out the plot, scale, ticks and labels. It then paints from back to front: grid
 * and 3D floor, then boxes or lines, then axes and labels, so each later layer covers the earlier
 * ones. The layout's `bars` flag swaps the axes: values run along x for bars and along y
 * otherwise, and ValuePosition gives the matching coordinate. A positive depth_x turns on 3D
 * shapes, offset right by depth_x and up by depth_y.
 */
#include "platform/chart/cartesian_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/cairo_paint.h"
#include "platform/chart/cartesian_layout.h"
#include "platform/chart/chart_fonts.h"
#include "platform/chart/series_extents.h"

namespace tabulyx::chart {
namespace {

// The plot's background: gridlines at the ticks (on the back and side walls
// of a 3D plot, which has a floor).
void DrawGrid(cairo_t* cr, const CartesianLayout& l) {
  const Rect& p = l.plot;
  const double dx = l.depth_x, dy = l.depth_y;
  const bool deep = dx > 0;
  // The floor's back edge is its front edge shifted by (dx, -dy), that is, right and up.
  if (deep) {
    // The floor (or, for bars, the wall below the bars).
    const Point floor[] = {{p.x, p.bottom()}, {p.right(), p.bottom()}, {p.right() + dx, p.bottom() - dy},
                           {p.x + dx, p.bottom() - dy}};
    FillPolygon(cr, floor, 4, kWallFill);
  }
  for (double t : l.ticks) {
    const double v = l.ValuePosition(t);
    // For columns and lines a tick is a y position. With depth, each gridline runs as a diagonal
    // across the side wall, then along the back wall at the raised height.
    if (!l.bars) {
      if (deep) {
        HairLine(cr, {p.x, v}, {p.x + dx, v - dy}, kGridline);
        HairLine(cr, {p.x + dx, v - dy}, {p.right() + dx, v - dy}, kGridline);
      } else {
        HairLine(cr, {p.x, v}, {p.right(), v}, kGridline);
      }
    } else {
      // For bars the tick is an x position, so each gridline climbs from the floor's front edge
      // and then up the back wall.
      if (deep) {
        HairLine(cr, {v, p.bottom()}, {v + dx, p.bottom() - dy}, kGridline);
        HairLine(cr, {v + dx, p.bottom() - dy}, {v + dx, p.y - dy}, kGridline);
      } else {
        HairLine(cr, {v, p.y}, {v, p.bottom()}, kGridline);
      }
    }
  }
}

// One box of a column or bar chart: its front face, and with depth its lit
// top and shaded right side.
void DrawBox(cairo_t* cr, Rect front, double dx, double dy, Rgb colour) {
  // Flat boxes get whole-pixel edges. A box that rounds to no width or height, e.g. one 0.4 px
  // tall, is skipped.
  if (dx <= 0) {
    // Whole pixels: flat shapes get crisp edges.
    const double x0 = std::round(front.x), x1 = std::round(front.right());
    const double y0 = std::round(front.y), y1 = std::round(front.bottom());
    if (x1 <= x0 || y1 <= y0) return;
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    SetColour(cr, colour);
    cairo_fill(cr);
    return;
  }
  const double x = front.x, y = front.y, w = front.w, h = front.h;
  const Point top[] = {{x, y}, {x + w, y}, {x + w + dx, y - dy}, {x + dx, y - dy}};
  const Point side[] = {{x + w, y}, {x + w + dx, y - dy}, {x + w + dx, y + h - dy}, {x + w, y + h}};
  // Top and side go first, then the front face, so its edges lie over the shaded faces.
  FillPolygon(cr, top, 4, TopFace(colour));
  FillPolygon(cr, side, 4, SideFace(colour));
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, colour);
  cairo_fill(cr);
}

// The front face of the box for `e` in the slot band [along, along + size);
// values beyond the scale stop at its ends.
Rect BoxFace(const CartesianLayout& l, const Extent& e, double along, double size) {
  // E.g. a scale of 0 to 100 and an extent from 120 down to -10 give lo 0 and hi 100; the order of
  // `from` and `to` does not matter.
  const double lo = std::clamp(std::min(e.from, e.to), l.scale.minimum, l.scale.maximum);
  const double hi = std::clamp(std::max(e.from, e.to), l.scale.minimum, l.scale.maximum);
  if (l.bars) {
    const double x0 = l.ValuePosition(lo), x1 = l.ValuePosition(hi);
    return {x0, along, x1 - x0, size};
  }
  // Columns take their top edge from the larger value; bars take their left edge from the smaller
  // one.
  const double y0 = l.ValuePosition(hi), y1 = l.ValuePosition(lo);
  return {along, y0, size, y1 - y0};
}

void DrawBoxes(cairo_t* cr, const ChartModel& model, const CartesianLayout& l, const SeriesExtents& data) {
  const size_t series = data.extents.size();
  const double slot = l.Slot();
  const bool stacked = IsStacked(model.type);
  const bool rows = model.type == kColumn3D;  // one row of columns per series, front to back
  // For kColumn3D each series gets its own slice of the depth; otherwise every box spans the full
  // depth.
  const double row_dx = rows ? l.depth_x / static_cast<double>(series) : l.depth_x;
  const double row_dy = rows ? l.depth_y / static_cast<double>(series) : l.depth_y;
  // E.g. a slot of 40 with 3 clustered series gives a band of 30 and boxes 10 wide. Stacked boxes
  // and row columns are as wide as the band.
  const double band = stacked ? slot * 0.6 : rows ? slot * 0.5 : slot * (series == 1 ? 0.6 : 0.75);
  const double size = stacked || rows ? band : band / static_cast<double>(series);
  struct Item {
    size_t s, c;
  };
  std::vector<Item> order;
  // Painter's order: back rows first; then columns left to right (a right
  // neighbour hides the side face) and bars bottom to top (the bar above
  // hides the top face).
  for (size_t k = 0; k < series; ++k) {
    const size_t s = rows ? series - 1 - k : k;
    for (size_t c = 0; c < l.categories; ++c) order.push_back({s, c});
  }
  // The key is category*1000 plus series (series is ignored when stacked), sorted descending. The
  // stable sort keeps stacked series in their original order within a category.
  if (l.bars)
    std::stable_sort(order.begin(), order.end(), [&](const Item& a, const Item& b) {
      const double ya = static_cast<double>(a.c) * 1000 + static_cast<double>(stacked ? 0 : a.s);
      const double yb = static_cast<double>(b.c) * 1000 + static_cast<double>(stacked ? 0 : b.s);
      return ya > yb;
    });
  for (const Item& it : order) {
    const auto& e = data.extents[it.s][it.c];
    if (!e) continue;
    // Clustered boxes sit side by side; in the example above, series 2 starts at centre - 15 + 20.
    const double start = l.SlotCentre(it.c) - band / 2 + (stacked || rows ? 0 : size * static_cast<double>(it.s));
    Rect face = BoxFace(l, *e, start, size);
    double dx = row_dx, dy = row_dy, ox = 0, oy = 0;
    if (dx > 0) {
      // The box fills the middle of its row's depth.
      const double row = rows ? static_cast<double>(it.s) : 0;
      // Each box takes the middle 70% of its row's depth, starting 15% in; e.g. with row_dx 10,
      // row 1 is offset 11.5 and is 7 deep.
      ox = (row + 0.15) * row_dx;
      oy = (row + 0.15) * row_dy;
      dx = row_dx * 0.7;
      dy = row_dy * 0.7;
    }
    face.x += ox;
    face.y -= oy;
    DrawBox(cr, face, dx, dy, SeriesColour(it.s));
  }
}

void DrawLines(cairo_t* cr, const ChartModel& model, const CartesianLayout& l, const SeriesExtents& data) {
  cairo_save(cr);
  // The clip is the plot plus 4 px, so markers and round caps at the edges still show while
  // anything further out is cut.
  cairo_rectangle(cr, l.plot.x - 4, l.plot.y - 4, l.plot.w + 8, l.plot.h + 8);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2.25);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (size_t s = 0; s < data.extents.size(); ++s) {
    const Rgb colour = SeriesColour(s);
    // A missing value breaks the line.
    bool drawing = false;
    for (size_t c = 0; c < l.categories; ++c) {
      const auto& e = data.extents[s][c];
      if (!e) {
        drawing = false;
        continue;
      }
      const Point p{l.SlotCentre(c), l.ValuePosition(e->to)};
      if (drawing) cairo_line_to(cr, p.x, p.y);
      else cairo_move_to(cr, p.x, p.y);
      // A lone point still shows.
      if (!drawing) cairo_line_to(cr, p.x, p.y);
      drawing = true;
    }
    SetColour(cr, colour);
    cairo_stroke(cr);
    // Markers are drawn after the stroke, so they sit on their own line but under the lines of
    // later series.
    if (HasMarkers(model.type))
      for (size_t c = 0; c < l.categories; ++c)
        if (const auto& e = data.extents[s][c]) DrawMarker(cr, {l.SlotCentre(c), l.ValuePosition(e->to)}, s, colour);
  }
  cairo_restore(cr);
}

void DrawAxes(cairo_t* cr, const CartesianLayout& l) {
  const Rect& p = l.plot;
  // The category axis line: at zero when the scale holds it, else at the end.
  const double base = l.ValuePosition(std::clamp(0.0, l.scale.minimum, l.scale.maximum));
  // With depth, the axis line is the plot's bottom edge (its left edge for bars) rather than the
  // zero line.
  if (l.depth_x > 0) {
    if (l.bars) HairLine(cr, {p.x, p.y}, {p.x, p.bottom()}, kAxisLine);
    else HairLine(cr, {p.x, p.bottom()}, {p.right(), p.bottom()}, kAxisLine);
  } else if (l.bars) {
    HairLine(cr, {base, p.y}, {base, p.bottom()}, kAxisLine);
  } else {
    HairLine(cr, {p.x, base}, {p.right(), base}, kAxisLine);
  }
  constexpr double kTickGap = 6;
  for (size_t i = 0; i < l.ticks.size(); ++i) {
    const double v = l.ValuePosition(l.ticks[i]);
    if (l.bars) DrawText(cr, TextRole::kTickLabel, l.tick_texts[i], kLabelText, {v, p.bottom() + kTickGap, 0.5, 0, 0});
    else DrawText(cr, TextRole::kTickLabel, l.tick_texts[i], kLabelText, {p.x - kTickGap, v, 1, 0.5, 0});
  }
  const double lh = ThreadTextMeasurer().LineHeight(TextRole::kTickLabel);
  for (const PlacedLabel& label : l.labels.labels) {
    if (l.labels.degrees != 0) {
      const Point at = l.FromAxis(label.anchor);
      DrawText(cr, TextRole::kTickLabel, label.lines.front(), kLabelText, {at.x, at.y, 1, 0.5, l.labels.degrees});
      continue;
    }
    // Unrotated labels stack their lines one line height apart, moving away from the axis in the
    // layout's axis coordinates, which FromAxis converts to page points.
    for (size_t j = 0; j < label.lines.size(); ++j) {
      const double k = static_cast<double>(j) * lh;
      if (l.bars) {
        const Point at = l.FromAxis({label.anchor.x + k, label.anchor.y});
        DrawText(cr, TextRole::kTickLabel, label.lines[j], kLabelText, {at.x, at.y, 1, 0, 0});
      } else {
        const Point at = l.FromAxis({label.anchor.x, label.anchor.y + k});
        DrawText(cr, TextRole::kTickLabel, label.lines[j], kLabelText, {at.x, at.y, 0.5, 0, 0});
      }
    }
  }
  for (const AxisTitle* t : {&l.category_title, &l.value_title})
    if (!t->text.empty())
      DrawText(cr, TextRole::kAxisTitle, t->text, kTitleText, {t->at.x, t->at.y, 0.5, 0.5, t->degrees});
}

}  // namespace

void DrawCartesianChart(cairo_t* cr, const ChartModel& model, const std::vector<std::string>& categories,
                        const Rect& region) {
  const TextMeasurer& m = ThreadTextMeasurer();
  const SeriesExtents data = ComputeExtents(model, categories.size());
  const CartesianLayout layout = LayOutCartesian(m, model, region, categories, data.low, data.high);
  DrawGrid(cr, layout);
  if (FamilyOf(model.type) == ChartFamily::kLine) DrawLines(cr, model, layout, data);
  else DrawBoxes(cr, model, layout, data);
  DrawAxes(cr, layout);
  // When no series has a value, a note is centred in the plot over the empty axes.
  if (!data.any)
    DrawText(cr, TextRole::kNote, "(no data)", kLabelText,
             {layout.plot.x + layout.plot.w / 2, layout.plot.y + layout.plot.h / 2, 0.5, 0.5, 0});
}

}  // namespace tabulyx::chart
