/*
 * Turns a premultiplied 32-bit picture into PNG bytes in one pass. Each row is unpremultiplied
 * into straight RGBA, Up-filtered against the row before it, and fed to a single deflate stream at
 * level 1, whose output is collected through a 32 KiB buffer. Rows below the drawn area are zeros:
 * they come out transparent, and after the first of them they filter to all-zero bytes. The
 * finished stream becomes one IDAT chunk between IHDR and IEND, and AppendChunk frames each chunk
 * with its big-endian length and CRC.
 */
#include "platform/office/cellpicture/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabulyx::office::cellpicture {
namespace {

// PNG stores every length and size with the most significant byte first, whatever the machine's
// own byte order.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  out.append(bytes, 4);
}

// A chunk is its length, four type bytes, its data and then a CRC-32; the CRC covers the type and
// data but not the length, which is why it starts at `start`.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One row as straight RGBA.
void Unpremultiply(const std::uint32_t* pixels, int width, unsigned char* rgba) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = pixels[x];
    const unsigned alpha = p >> 24;
    unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Fully transparent and fully opaque pixels skip the division: at 0 the stored colour is kept,
    // and at 255 it is already straight. Otherwise the division rounds, so alpha 128 with stored
    // red 64 gives (64*255+64)/128 = 128.
    if (alpha != 0 && alpha != 255) {
      r = (r * 255 + alpha / 2) / alpha;
      g = (g * 255 + alpha / 2) / alpha;
      b = (b * 255 + alpha / 2) / alpha;
    }
    rgba[4 * x] = static_cast<unsigned char>(r);
    rgba[4 * x + 1] = static_cast<unsigned char>(g);
    rgba[4 * x + 2] = static_cast<unsigned char>(b);
    rgba[4 * x + 3] = static_cast<unsigned char>(alpha);
  }
}

}  // namespace

Status EncodePng(const unsigned char* pixels, int drawn_width, int drawn_height, int stride, int width, int height,
                 std::string& png) {
  if (width <= 0 || height <= 0) return Status::Failure(com::E_INVALIDARG, "A picture needs a width and a height");
  // Clamping lets a caller pass a drawn area that is larger than the picture, or negative, without
  // any row being read beyond the picture's width or height.
  drawn_width = std::clamp(drawn_width, 0, width);
  drawn_height = std::clamp(drawn_height, 0, height);
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  // `previous` starts as zeros, so the first row's Up filter leaves it as it is; `filtered` has
  // one extra leading byte for the filter type.
  std::vector<unsigned char> previous(row_bytes, 0), current(row_bytes, 0), filtered(row_bytes + 1);

  z_stream stream{};
  if (deflateInit(&stream, 1) != Z_OK) return Status::Failure(com::E_OUTOFMEMORY, "No memory to encode a picture");
  std::string compressed;
  unsigned char buffer[1 << 15];
  // Calls deflate until it leaves room in the buffer, which means it has nothing more to emit for
  // the current input; the last call's result shows whether Z_FINISH completed.
  auto drain = [&](int flush) {
    int result = Z_OK;
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      result = deflate(&stream, flush);
      compressed.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0 && result != Z_STREAM_ERROR);
    return result;
  };
  for (int y = 0; y < height; ++y) {
    if (y < drawn_height) {
      Unpremultiply(reinterpret_cast<const std::uint32_t*>(pixels + static_cast<size_t>(y) * stride), drawn_width,
                    current.data());
    } else {
      std::fill(current.begin(), current.end(), 0);
    }
    filtered[0] = 2;  // "Up": the difference from the row above
    // Unsigned char wrap-around gives the modulo-256 difference that the Up filter needs, and
    // identical rows become all zeros.
    for (size_t i = 0; i < row_bytes; ++i) filtered[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    drain(Z_NO_FLUSH);
    // Swapping instead of copying makes the row just written the reference for the next row.
    previous.swap(current);
  }
  const int finished = drain(Z_FINISH);
  deflateEnd(&stream);
  // Deflate returns Z_STREAM_END only after all input is compressed and flushed; any other result
  // means the stream is incomplete, and no bytes are written to `png`.
  if (finished != Z_STREAM_END) return Status::Failure(com::E_FAIL, "The picture cannot be encoded");

  png.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", compressed);
  AppendChunk(png, "IEND", "");
  return {};
}

}  // namespace tabulyx::office::cellpicture
