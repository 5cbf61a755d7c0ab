// GIF encoding through giflib: one image, no animation. Each pixel takes the
// nearest palette colour (no dithering, which would speckle flat areas);
// the look-ups are cached, as a chart repeats few colours.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/palette.h"

namespace tabulyx::chart {

// The GIF file of a picture held as 32-bit pixels (0xXXRRGGBB, rows `stride`
// bytes apart); empty when giflib fails.
std::optional<std::string> EncodeGif(const std::uint8_t* pixels, int width, int height, int stride,
                                     const std::vector<Rgb>& palette);

}  // namespace tabulyx::chart
