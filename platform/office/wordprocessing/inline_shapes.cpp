/*
 * Turns picture files and Excel chart class names into inline objects placed in a document.
 * ReadPicture recognises a PNG, JPEG, GIF or BMP by its signature, reads its pixel size from the
 * header and converts it to EMU. It uses 96 dots per inch, or the resolution a PNG states.
 * AddPicture bounds and reads the file and runs ReadPicture, and only then replaces the range with
 * the picture. AddChart checks the class name and chart availability first, then inserts a new
 * chart narrowed to the page's text width the same way.
 */
#include "platform/office/wordprocessing/inline_shapes.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/office/wordprocessing/document.h"

namespace tabulyx::office::wordprocessing {
namespace {

// 914400 EMU per inch divided by 96 pixels per inch.
constexpr std::int64_t kEmuPerPixel = 9525;  // at 96 dots per inch
// 100 MiB.
constexpr std::uintmax_t kMaxPictureFile = std::uintmax_t{100} << 20;

std::uint32_t Big32(std::string_view b, size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
std::uint32_t Big16(std::string_view b, size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}
std::uint32_t Little16(std::string_view b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
// Signed, since a BMP stores a negative height for a picture stored top down.
std::int32_t Little32(std::string_view b, size_t at) {
  return static_cast<std::int32_t>(Little16(b, at) | (Little16(b, at + 2) << 16));
}

// PNG: IHDR first; a pHYs chunk in dots per metre gives the resolution.
bool PngSize(std::string_view b, std::int64_t& cx, std::int64_t& cy) {
  // The 8-byte signature and the IHDR chunk's 4-byte length come before its type at 12; width and
  // height follow at 16 and 20.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
  const std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
  double dpi_x = 96, dpi_y = 96;
  // Walks the chunks from just past the signature. Each takes 12 bytes (length, type, CRC) plus
  // its data.
  for (size_t at = 8; at + 12 <= b.size();) {
    const std::uint32_t length = Big32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    // pHYs must come before the image data, so the search stops at IDAT or IEND.
    if (type == "IDAT" || type == "IEND") break;
    // A unit byte of 1 means dots per metre; any other unit leaves 96 dpi.
    if (type == "pHYs" && length >= 9 && at + 17 <= b.size() && b[at + 16] == 1) {
      const std::uint32_t px = Big32(b, at + 8), py = Big32(b, at + 12);
      if (px > 0 && py > 0) {
        // 3780 dots per metre gives about 96 dpi, and 2835 gives about 72.
        dpi_x = px * 0.0254;
        dpi_y = py * 0.0254;
      }
    }
    // A length past the buffer ends the walk before the offset can wrap around.
    if (length > b.size()) break;
    at += 12 + length;
  }
  // At 96 dpi, a 100-pixel width gives 100 × 914400 / 96 = 952,500 EMU.
  cx = static_cast<std::int64_t>(std::llround(w * 914400.0 / dpi_x));
  cy = static_cast<std::int64_t>(std::llround(h * 914400.0 / dpi_y));
  // A zero width or height counts as no size, even though cx and cy were written.
  return w > 0 && h > 0;
}

// JPEG: the first start-of-frame marker holds the size.
bool JpegSize(std::string_view b, std::int64_t& cx, std::int64_t& cy) {
  // Starts just past the start-of-image marker. The bound keeps the nine bytes from the marker to
  // the width readable.
  for (size_t at = 2; at + 9 <= b.size();) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    // 0xFF fill bytes before a marker are skipped one at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const std::uint32_t length = Big16(b, at + 2);
    // C0–CF are start-of-frame markers except C4, C8 and CC, which mark other segment types.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // After the marker and the 2-byte length, the frame header holds the precision at +4, the
      // height at +5 and the width at +7, big-endian.
      cy = Big16(b, at + 5) * kEmuPerPixel;
      cx = Big16(b, at + 7) * kEmuPerPixel;
      return cx > 0 && cy > 0;
    }
    // Other segments are skipped by their length, which counts the length bytes but not the
    // marker.
    at += 2 + length;
  }
  return false;
}

}  // namespace

Status ReadPicture(std::string bytes, Picture& picture) {
  const std::string_view b = bytes;
  std::int64_t cx = 0, cy = 0;
  bool sized = false;
  if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
    sized = PngSize(b, cx, cy);
    picture.extension = "png";
    picture.content_type = "image/png";
  } else if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
    sized = JpegSize(b, cx, cy);
    picture.extension = "jpeg";
    picture.content_type = "image/jpeg";
  } else if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
    // The logical screen width and height follow the 6-byte signature, little-endian.
    cx = Little16(b, 6) * kEmuPerPixel;
    cy = Little16(b, 8) * kEmuPerPixel;
    sized = cx > 0 && cy > 0;
    picture.extension = "gif";
    picture.content_type = "image/gif";
  } else if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    // The BMP info header holds the width at 18 and the height at 22; taking the absolute value
    // covers top-down pictures.
    cx = static_cast<std::int64_t>(std::abs(Little32(b, 18))) * kEmuPerPixel;
    cy = static_cast<std::int64_t>(std::abs(Little32(b, 22))) * kEmuPerPixel;
    sized = cx > 0 && cy > 0;
    picture.extension = "bmp";
    picture.content_type = "image/bmp";
  } else {
    return Status::Failure(com::E_FAIL, "not a PNG, JPEG, GIF or BMP picture");
  }
  // On this refusal, extension and content_type are already set, but width, height and bytes are
  // left as they were.
  if (!sized) return Status::Failure(com::E_FAIL, "the picture's size cannot be read");
  picture.width = cx;
  picture.height = cy;
  picture.bytes = std::move(bytes);
  return {};
}

Status AddPicture(Document& document, std::u16string_view path, const Span& range, Picture** added) {
  // Cleared first so that a caller sees null after any refusal.
  if (added) *added = nullptr;
  const std::string name = com::Narrow(path);
  std::error_code error;
  const auto size = std::filesystem::file_size(std::filesystem::path(name), error);
  // The size is checked before reading, so an oversized file is never loaded.
  if (error || size > kMaxPictureFile) {
    return Status::Failure(com::E_FAIL, "Cannot insert the picture \"" + name + "\": " +
                                            (error ? error.message() : std::string("the file is too large")));
  }
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) {
    return Status::Failure(com::E_FAIL, "Cannot insert the picture \"" + name + "\": the file cannot be read");
  }
  auto picture = std::make_shared<Picture>();
  if (Status read = ReadPicture(std::move(bytes), *picture); !read.ok()) {
    return Status::Failure(read.code(), "Cannot insert the picture \"" + name + "\": " + read.message());
  }
  picture->name = com::Narrow(fs::FileTitle(path));
  Position at;
  // The range is deleted only after the picture has been read, which keeps the document unchanged
  // on any refusal above. at receives where the range collapsed.
  TABULYX_RETURN_IF_FAILED(document.Delete(range, &at));
  Inline item;
  item.kind = InlineKind::Picture;
  item.object = picture;
  document.InsertInline(at, std::move(item));
  if (added) *added = picture.get();
  return {};
}

bool IsExcelChartClass(std::string_view class_type) {
  constexpr std::string_view kPrefix = "Excel.Chart";
  // The prefix is compared case-insensitively. After it, only nothing or a dot followed by one or
  // more digits passes: "excel.chart" and "Excel.Chart.8" pass, "Excel.Chart." and
  // "Excel.Chart.8a" do not.
  if (class_type.size() < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(class_type[i])) != std::tolower(static_cast<unsigned char>(kPrefix[i])))
      return false;
  const std::string_view rest = class_type.substr(kPrefix.size());
  if (rest.empty()) return true;
  if (rest[0] != '.' || rest.size() == 1) return false;
  for (char c : rest.substr(1))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

Status AddChart(Document& document, std::string_view class_type, const Span& range, InlineChart** added) {
  if (added) *added = nullptr;
  // The class is checked before availability, so an unknown class gets the plain refusal.
  if (!IsExcelChartClass(class_type)) {
    return Status::Failure(com::E_FAIL, "Cannot make an object of the class \"" + std::string(class_type) + "\"");
  }
  if (!document.charts_available) {
    return Status::Failure(com::E_FAIL, "Cannot make an object of the class \"" + std::string(class_type) +
                                            "\": its application is not available");
  }
  auto chart = std::make_shared<InlineChart>();
  // A chart wider than the text would reach into the margin.
  const std::int64_t text_width = static_cast<std::int64_t>(document.page().TextWidth()) * 635;  // twips to EMU
  // Only the width is narrowed; the height keeps its default, so a narrowed chart's proportions
  // change.
  if (chart->width > text_width) chart->width = text_width;
  Position at;
  TABULYX_RETURN_IF_FAILED(document.Delete(range, &at));
  Inline item;
  item.kind = InlineKind::Chart;
  item.object = chart;
  document.InsertInline(at, std::move(item));
  if (added) *added = chart.get();
  return {};
}

}  // namespace tabulyx::office::wordprocessing
