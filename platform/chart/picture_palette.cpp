/*
 * Builds a GIF palette: every solid is added exactly, then blends of each edge in passes of
 * halves, quarters (edges wanting 3 or more levels) and eighths (7 or more). All halves therefore
 * come before any quarter, and the first entries win when 256 are reached.
 */
#include "platform/chart/picture_palette.h"

#include <cstdlib>

namespace tabulyx::chart {
namespace {

bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 3; }

// Skips `c` once the palette is full or already holds it; blends are compared with Near, so a
// blend within 3 of a kept colour adds nothing.
void Add(std::vector<Rgb>& palette, Rgb c, bool exact) {
  if (palette.size() >= kMaxPaletteSize) return;
  for (const Rgb& p : palette)
    if (exact ? p == c : Near(p, c)) return;
  palette.push_back(c);
}

}  // namespace

std::vector<Rgb> BuildPalette(const ColourPlan& plan) {
  std::vector<Rgb> palette;
  for (const Rgb& c : plan.solids) Add(palette, c, true);
  // Halfway blends for every edge, then quarters, then eighths where asked.
  struct Pass {
    int min_levels;
    std::vector<double> steps;
  };
  const Pass passes[] = {{1, {0.5}}, {3, {0.25, 0.75}}, {7, {0.125, 0.375, 0.625, 0.875}}};
  for (const Pass& pass : passes)
    for (const ColourEdge& edge : plan.edges)
      if (edge.levels >= pass.min_levels)
        for (double t : pass.steps) Add(palette, Mix(edge.a, edge.b, t), false);
  return palette;
}

}  // namespace tabulyx::chart
