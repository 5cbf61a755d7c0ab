/*
 * Renders a chart model to PNG or GIF bytes and saves them to a file. RenderPicture draws through
 * DrawChart onto an RGB24 cairo image surface. It then either streams the PNG through AppendPng
 * into a string or passes the raw pixels and a palette of the model's colours to EncodeGif.
 * SavePicture checks the target folder, renders, and writes through a ReplacingFile, running Open,
 * Write and Commit in turn while each succeeds. It sets `why` on each failure.
 */
#include "platform/chart/picture_export.h"

#include <cairo.h>

#include <memory>

#include "platform/chart/chart_renderer.h"
#include "platform/chart/gif_encoder.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/fs/replacing_file.h"

namespace tabulyx::chart {
namespace {

// Lets unique_ptr destroy the surface on every return path.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Names are matched without regard to ASCII case; any other name gives nullopt.
std::optional<PictureFilter> ParseFilter(std::u16string_view name) {
  if (com::EqualsIgnoreAsciiCase(name, u"gif")) return PictureFilter::kGif;
  if (com::EqualsIgnoreAsciiCase(name, u"png")) return PictureFilter::kPng;
  return std::nullopt;
}

// Every filter other than GIF is named "png".
const char* FilterName(PictureFilter filter) { return filter == PictureFilter::kGif ? "gif" : "png"; }

std::optional<std::string> RenderPicture(const ChartModel& model, PictureFilter filter, int width, int height) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // cairo reports a failed surface, such as one with a bad size, through its status rather than a
  // null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_t* cr = cairo_create(surface.get());
  DrawChart(cr, model, width, height);
  // cairo errors stick in the context status, so one check after drawing covers every call; it
  // must happen before the context is destroyed.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!drawn) return std::nullopt;
  // The flush must come before the pixel data is read directly.
  cairo_surface_flush(surface.get());
  if (filter == PictureFilter::kPng) {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), AppendPng, &png) != CAIRO_STATUS_SUCCESS)
      return std::nullopt;
    return png;
  }
  // RGB24 pixels are 32 bits with an unused top byte, which is the layout EncodeGif reads, and
  // cairo gives the row stride.
  return EncodeGif(cairo_image_surface_get_data(surface.get()), width, height,
                   cairo_image_surface_get_stride(surface.get()), BuildPalette(ColoursOf(model)));
}

com::HRESULT SavePicture(const ChartModel& model, std::u16string_view path, PictureFilter filter, int width,
                         int height, std::string& why) {
  const std::string shown = com::Narrow(path);
  const std::u16string folder = fs::FolderPart(path);
  if (!folder.empty() && !fs::IsDirectory(folder)) {
    why = "The folder of the chart picture '" + shown + "' does not exist.";
    return com::HresultFromWin32(com::win32::ERROR_PATH_NOT_FOUND);
  }
  const std::optional<std::string> bytes = RenderPicture(model, filter, width, height);
  if (!bytes) {
    why = "The chart could not be drawn as a " + std::string(FilterName(filter)) + " picture of " +
          std::to_string(width) + " x " + std::to_string(height) + " pixels.";
    // Any rendering failure is reported as out of memory.
    return com::E_OUTOFMEMORY;
  }
  fs::ReplacingFile file;
  com::HRESULT hr = file.Open(path, true, false);
  // Each step runs only if the one before it succeeded, so the file is committed only after a full
  // write.
  if (com::Succeeded(hr)) hr = file.Write(*bytes);
  if (com::Succeeded(hr)) hr = file.Commit();
  if (com::Failed(hr)) why = "The chart picture '" + shown + "' cannot be written.";
  return hr;
}

}  // namespace tabulyx::chart
