// The palette of a GIF picture: every colour the chart paints, exactly, and
// blends between colours that meet at antialiased edges (text on its
// ground, shapes on the background, the faces of a 3D shape), as many as
// 256 entries allow, the most needed first.
#pragma once
#include <vector>

#include "platform/chart/palette.h"

namespace tabulyx::chart {

struct ColourEdge {
  Rgb a;
  Rgb b;
  int levels;  // blends wanted between a and b: 1, 3 or 7
};

struct ColourPlan {
  std::vector<Rgb> solids;
  std::vector<ColourEdge> edges;
};

inline constexpr size_t kMaxPaletteSize = 256;

// The solids first (all of them, when no more than 256), then the blends.
std::vector<Rgb> BuildPalette(const ColourPlan& plan);

}  // namespace tabulyx::chart
