// Sizes and positions on a slide. The object model speaks points, as
// PowerPoint's Left, Top, Width and Height do; the file speaks English
// Metric Units (914,400 to the inch, 12,700 to the point).
#pragma once
#include <cmath>
#include <cstdint>

namespace tabulyx::office::presentation {

inline constexpr std::int64_t kEmuPerPoint = 12700;

inline std::int64_t EmuFromPoints(double points) { return std::llround(points * kEmuPerPoint); }
inline double PointsFromEmu(std::int64_t emu) { return static_cast<double>(emu) / kEmuPerPoint; }

// A shape's place on its slide, in points from the slide's top-left corner.
struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

}  // namespace tabulyx::office::presentation
