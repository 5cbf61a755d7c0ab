// The colours of a chart: a white ground, dark grey text, light grey
// gridlines and a restrained series palette (the Tableau 10 colours, chosen
// to stay apart for colour-blind readers, and two more), with the shaded
// faces of 3D shapes derived from each series colour.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tabulyx::chart {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
  std::uint32_t Packed() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
};

inline constexpr Rgb kBackground{255, 255, 255};
inline constexpr Rgb kTitleText{38, 38, 38};
inline constexpr Rgb kLabelText{89, 89, 89};
inline constexpr Rgb kGridline{217, 217, 217};
inline constexpr Rgb kAxisLine{166, 166, 166};
inline constexpr Rgb kWallFill{242, 242, 242};  // floor and walls of 3D charts

inline constexpr size_t kSeriesColourCount = 12;

// The colour of the series (or pie slice) at `index`. After the first twelve
// the colours repeat darker, then lighter, so neighbours stay apart.
Rgb SeriesColour(size_t index);

// `a` moved towards `b` by `t` (0: a, 1: b).
Rgb Mix(Rgb a, Rgb b, double t);

// The faces of a 3D shape of colour `front`: its side in shadow and its
// lit top.
Rgb SideFace(Rgb front);
Rgb TopFace(Rgb front);

// A text colour that reads well on `fill`: white on dark fills, dark grey on
// light ones.
Rgb TextColourOn(Rgb fill);

}  // namespace tabulyx::chart
