/*
 * Chooses how category labels sit along an axis and returns their lines, anchors and boxes in axis
 * coordinates. LayOutCategoryLabels sends a vertical axis to SideLabels. For a horizontal axis it
 * keeps level wrapped labels when AnyCutShort finds none cut or the slots are roomy; otherwise it
 * turns them 45 degrees when every label fits at that slant, else 90 degrees showing every step-th
 * one. Each layout keeps depth as the farthest any box reaches from the axis.
 */
#include "platform/chart/category_labels.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/line_breaking.h"

namespace tabulyx::chart {
namespace {

constexpr double kSin45 = 0.7071067811865476;
constexpr TextRole kRole = TextRole::kTickLabel;

// The box of a one-line text of length `length` and height `height` whose
// right end, middle, is at `anchor`, turned `degrees` counter-clockwise
// (screen y grows downwards, as does the axis's "away" coordinate).
Quad TurnedBox(Point anchor, double length, double height, double degrees) {
  // u runs along the text back from its right end and v across it; y subtracts u·sin because
  // screen y grows downwards. At 90 degrees the far end lands at anchor.y + length, below the
  // axis.
  const double t = degrees * M_PI / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  auto at = [&](double u, double v) { return Point{anchor.x + u * c + v * s, anchor.y - u * s + v * c}; };
  return {at(0, -height / 2), at(0, height / 2), at(-length, height / 2), at(-length, -height / 2)};
}

double DeepestPoint(const Quad& q) {
  // Starting at zero keeps the depth from going negative.
  double deepest = 0;
  for (const Point& p : q) deepest = std::max(deepest, p.y);
  return deepest;
}

CategoryLabelLayout SideLabels(const TextMeasurer& m, const CategoryLabelRequest& r) {
  CategoryLabelLayout out;
  const double lh = m.LineHeight(kRole);
  // Slot 30 with line height 13 fits 2 lines; slot 5 fits none, so step becomes ceil(14 / 5) = 3.
  const int lines_fit = static_cast<int>(std::floor(r.slot / lh));
  const int max_lines = std::clamp(lines_fit, 1, 3);
  out.step = lines_fit >= 1 ? 1 : static_cast<size_t>(std::ceil((lh + 1) / r.slot));
  // Side labels wrap to whatever width max_depth leaves after the gap.
  const double width = std::max(1.0, r.max_depth - kLabelGap);
  out.depth = kLabelGap;
  for (size_t i = 0; i < r.labels.size(); i += out.step) {
    WrappedText wrapped = WrapText(m, kRole, r.labels[i], width, max_lines);
    PlacedLabel placed;
    placed.index = i;
    const double block = lh * static_cast<double>(wrapped.lines.size());
    // x is the top of the text block along the axis, so the block is centred on its slot; the
    // box's extent away from the axis is the wrapped width.
    placed.anchor = {r.centres[i] - block / 2, kLabelGap};
    placed.box = QuadOf(Rect{r.centres[i] - block / 2, kLabelGap, block, wrapped.width});
    placed.lines = std::move(wrapped.lines);
    out.depth = std::max(out.depth, kLabelGap + wrapped.width);
    out.labels.push_back(std::move(placed));
  }
  return out;
}

CategoryLabelLayout TurnedLabels(const TextMeasurer& m, const CategoryLabelRequest& r, double degrees, size_t step) {
  CategoryLabelLayout out;
  out.degrees = degrees;
  out.step = step;
  const double lh = m.LineHeight(kRole);
  const bool diagonal = degrees == 45;
  // The longest text the depth allows.
  const double longest = diagonal ? (r.max_depth - kLabelGap) / kSin45 - lh : r.max_depth - kLabelGap;
  out.depth = kLabelGap;
  for (size_t i = 0; i < r.labels.size(); i += step) {
    const double x = r.centres[i];
    // A diagonal label runs down to the left: it must not leave the room
    // before the first slot.
    double room = longest;
    // The text's slanted length is capped by the distance from its slot centre back to along_min.
    if (diagonal) room = std::min(room, (x - r.along_min - 0.5 * kSin45 * lh) / kSin45);
    std::string text = Ellipsize(m, kRole, r.labels[i], std::max(0.0, room));
    PlacedLabel placed;
    placed.index = i;
    // Shifting the diagonal anchor by half of kSin45 × lh puts the box's nearest corner exactly on
    // the gap line.
    placed.anchor = diagonal ? Point{x, kLabelGap + 0.5 * kSin45 * lh} : Point{x, kLabelGap};
    placed.box = TurnedBox(placed.anchor, m.Width(text, kRole), lh, degrees);
    out.depth = std::max(out.depth, DeepestPoint(placed.box));
    placed.lines.push_back(std::move(text));
    out.labels.push_back(std::move(placed));
  }
  return out;
}

CategoryLabelLayout LevelLabels(const TextMeasurer& m, const CategoryLabelRequest& r, int max_lines) {
  CategoryLabelLayout out;
  const double lh = m.LineHeight(kRole);
  // Level labels wrap to the slot width less 6 pixels, at least 1.
  const double width = std::max(1.0, r.slot - 6);
  out.depth = kLabelGap;
  for (size_t i = 0; i < r.labels.size(); ++i) {
    WrappedText wrapped = WrapText(m, kRole, r.labels[i], width, max_lines);
    PlacedLabel placed;
    placed.index = i;
    const double block = lh * static_cast<double>(wrapped.lines.size());
    placed.anchor = {r.centres[i], kLabelGap};
    placed.box = QuadOf(Rect{r.centres[i] - wrapped.width / 2, kLabelGap, wrapped.width, block});
    placed.lines = std::move(wrapped.lines);
    out.depth = std::max(out.depth, kLabelGap + block);
    out.labels.push_back(std::move(placed));
  }
  return out;
}

// True when some label does not show whole within its slot.
bool AnyCutShort(const TextMeasurer& m, const CategoryLabelRequest& r, int max_lines) {
  const double width = std::max(1.0, r.slot - 6);
  for (const auto& label : r.labels) {
    const WrappedText wrapped = WrapText(m, kRole, label, width, max_lines);
    // A label counts as cut short when wrapping truncated it or a single word is still wider than
    // the slot.
    if (wrapped.truncated || wrapped.width > width) return true;
  }
  return false;
}

}  // namespace

CategoryLabelLayout LayOutCategoryLabels(const TextMeasurer& m, const CategoryLabelRequest& r) {
  // No labels or no room: an empty layout with depth 0.
  if (r.labels.empty() || r.slot <= 0) return {};
  if (r.vertical_axis) return SideLabels(m, r);
  const double lh = m.LineHeight(kRole);
  const int depth_lines = static_cast<int>(std::floor((r.max_depth - kLabelGap) / lh));
  // Three lines for slots of at least 48, else two, never more than the depth holds, and always
  // between 1 and 3.
  const int max_lines = std::clamp(std::min(r.slot >= 48 ? 3 : 2, depth_lines), 1, 3);
  // Level labels when they show whole, or when wrapping shows about as much
  // as a turned label could.
  const double turned_room = (r.max_depth - kLabelGap) / kSin45 - lh;
  // Roomy means a slot holds two line heights across and its wrapped area nearly matches what one
  // turned label would show.
  const bool roomy_slots = r.slot - 6 >= 2 * lh && (r.slot - 6) * max_lines >= 0.9 * turned_room;
  if (!AnyCutShort(m, r, max_lines) || roomy_slots) return LevelLabels(m, r, max_lines);
  // At 45 degrees neighbours sit slot × kSin45 apart: lh 13 and slot 20 give ceil(14 / 14.1) = 1;
  // slot 15 gives 2, so the labels turn 90 degrees instead.
  const size_t diagonal_step = static_cast<size_t>(std::ceil((lh + 1) / (kSin45 * r.slot)));
  if (diagonal_step == 1) return TurnedLabels(m, r, 45, 1);
  return TurnedLabels(m, r, 90, static_cast<size_t>(std::ceil((lh + 1) / r.slot)));
}

}  // namespace tabulyx::chart
