/*
 * Turns a picture of 32-bit pixels into one GIF frame held in memory. EncodeGif builds a colour
 * map padded to a power of two and opens a giflib writer whose output callback, AppendToString,
 * appends to a local string. It then writes the screen and image descriptors and maps each row's
 * pixels to palette indices through NearestColour. Once the writer is open, both the file and the
 * map are released on every path, and any giflib failure gives nullopt.
 */
#include "platform/chart/gif_encoder.h"

#include <gif_lib.h>

#include <cstring>
#include <limits>

namespace tabulyx::chart {
namespace {

// Nearest palette entry by a weighted distance (green counts most, as the
// eye sees it), remembered per colour in a direct-mapped cache.
class NearestColour {
 public:
  // Every key starts as kEmpty, so no slot matches until it has been filled. palette_ is a
  // reference, so the palette must outlive this object.
  explicit NearestColour(const std::vector<Rgb>& palette) : palette_(palette) {
    keys_.assign(kSlots, kEmpty);
    values_.resize(kSlots);
  }

  std::uint8_t operator()(std::uint32_t rgb) {
    // A multiplicative hash: the product wraps modulo 2^32 and its top kBits (14) bits pick one of
    // 16384 slots. A different colour that lands in the same slot simply overwrites it.
    const std::uint32_t slot = (rgb * 2654435761u) >> (32 - kBits);
    if (keys_[slot] == rgb) return values_[slot];
    const std::uint8_t index = Search(rgb);
    keys_[slot] = rgb;
    values_[slot] = index;
    return index;
  }

 private:
  static constexpr int kBits = 14;
  static constexpr std::uint32_t kSlots = 1u << kBits;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour

  std::uint8_t Search(std::uint32_t rgb) const {
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    int best = 0;
    long best_distance = std::numeric_limits<long>::max();
    for (size_t i = 0; i < palette_.size(); ++i) {
      const long dr = r - palette_[i].r, dg = g - palette_[i].g, db = b - palette_[i].b;
      // Squared channel differences weighted 2, 4 and 3. For pixel (10,0,0), palette black scores
      // 200, while a colour 10 off in green alone scores 400. Ties keep the earlier index because
      // the test is strict, and an exact match ends the scan.
      const long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
      if (d < best_distance) {
        best_distance = d;
        best = static_cast<int>(i);
        if (d == 0) break;
      }
    }
    return static_cast<std::uint8_t>(best);
  }

  const std::vector<Rgb>& palette_;
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint8_t> values_;
};

// The giflib write callback: UserData is the std::string handed to EGifOpen, and returning the
// full length reports every byte as written.
int AppendToString(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

}  // namespace

std::optional<std::string> EncodeGif(const std::uint8_t* pixels, int width, int height, int stride,
                                     const std::vector<Rgb>& palette) {
  // Indices are one byte, so 1 to 256 colours are accepted. The map size is the smallest power of
  // two not below the count and at least 2: 5 colours give 8, 1 colour gives 2, and the extra
  // entries stay black.
  if (palette.empty() || palette.size() > 256) return std::nullopt;
  int map_size = 2;
  while (map_size < static_cast<int>(palette.size())) map_size *= 2;
  std::vector<GifColorType> colours(static_cast<size_t>(map_size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject* map = GifMakeMapObject(map_size, colours.data());
  if (!map) return std::nullopt;

  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendToString, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return std::nullopt;
  }
  // Colour resolution 8 and background index 0, followed by one non-interlaced image at the origin
  // with no local colour map.
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  NearestColour nearest(palette);
  std::vector<GifPixelType> line(static_cast<size_t>(width));
  for (int y = 0; ok && y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<size_t>(y) * stride);
    // Each row starts from the background colour, so a row beginning in white skips the search.
    // Within a row, a run of equal pixels reuses the last index without touching the cache.
    std::uint32_t last = kBackground.Packed();
    std::uint8_t last_index = nearest(last);
    for (int x = 0; x < width; ++x) {
      // The top byte of each pixel is ignored, which also keeps every key below kEmpty.
      const std::uint32_t rgb = row[x] & 0xFFFFFFu;
      if (rgb != last) {
        last = rgb;
        last_index = nearest(rgb);
      }
      line[static_cast<size_t>(x)] = last_index;
    }
    ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
  }
  // The file is closed even after a failed line so giflib frees its handle. The close runs first
  // so it is not skipped by short-circuiting.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace tabulyx::chart
