/*
 * Derives chart colours from a fixed table of twelve series colours. Mix blends each channel with
 * rounding, and the series, face and text colours shade base colours towards black or the
 * background.
 */
#include "platform/chart/palette.h"

#include <cmath>

namespace tabulyx::chart {
namespace {

constexpr Rgb kSeries[kSeriesColourCount] = {
    {0x4E, 0x79, 0xA7}, {0xF2, 0x8E, 0x2B}, {0xE1, 0x57, 0x59}, {0x76, 0xB7, 0xB2},
    {0x59, 0xA1, 0x4F}, {0xED, 0xC9, 0x48}, {0xB0, 0x7A, 0xA1}, {0xFF, 0x9D, 0xA7},
    {0x9C, 0x75, 0x5F}, {0xBA, 0xB0, 0xAC}, {0x49, 0x98, 0x94}, {0xB6, 0x99, 0x2D},
};

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  auto channel = [t](std::uint8_t x, std::uint8_t y) {
    // Each channel moves a fraction t of the way and is rounded, so 100 towards 0 with t 0.3 gives
    // 70.
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb SeriesColour(size_t index) {
  const Rgb base = kSeries[index % kSeriesColourCount];
  // Indices 12 to 23 are 30% towards black, 24 to 35 are 45% towards the background, and 36 starts
  // the cycle again.
  switch ((index / kSeriesColourCount) % 3) {
    case 1: return Mix(base, Rgb{0, 0, 0}, 0.3);
    case 2: return Mix(base, kBackground, 0.45);
    default: return base;
  }
}

Rgb SideFace(Rgb front) { return Mix(front, Rgb{0, 0, 0}, 0.25); }

Rgb TopFace(Rgb front) { return Mix(front, kBackground, 0.3); }

Rgb TextColourOn(Rgb fill) {
  // The weighted luminance runs from 0 to 255. Below 150 the text is the background colour, so
  // black (0) gets it and the background itself (255) gets kTitleText.
  const double luminance = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
  return luminance < 150 ? kBackground : kTitleText;
}

}  // namespace tabulyx::chart
