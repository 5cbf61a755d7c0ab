// tabulyx-chart-gallery: draws every chart type through the chart module
// (ChartSpace.so next to the program, used through IChartSpace as the HTML
// export uses it) and assembles a contact sheet, or times the drawing.
//
//   tabulyx-chart-gallery sheet OUT.png [--keep DIR]   contact sheet (DIR: each chart as GIF and PNG)
//   tabulyx-chart-gallery bench [N]                    N charts (default 2000) to GIF, ms per chart
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/activation/activation.h"
#include "platform/chart/chart_space.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/fs/files.h"
#include "tools/chart-gallery/gallery_charts.h"

namespace tabulyx::gallery {
namespace {

// Holds the chart module's class factory. Load must succeed before New is called, because New goes
// through factory_.
class ChartFactory {
 public:
  bool Load() {
    // The library is looked for in the running program's own folder and nowhere else.
    const std::u16string path = fs::Join(fs::ExecutableFolder(), com::Widen(chart::kChartSpaceLibrary));
    const activation::Module* module = nullptr;
    if (com::Failed(activation::LoadModule(path, &module))) return Report("cannot load " + com::Narrow(path));
    // Asks the loaded module for the chart-space class factory and stores it in factory_; on
    // failure Load prints a message and returns false.
    if (com::Failed(module->get_class_object(&chart::CLSID_ChartSpace, &com::IID_IClassFactory,
                                             reinterpret_cast<void**>(factory_.Out()))))
      return Report("the module has no chart space class");
    return true;
  }

  com::ComPtr<chart::IChartSpace> New() {
    chart::IChartSpace* chart = nullptr;
    // Each call makes a separate chart object, so no settings carry over from one gallery entry to
    // the next.
    factory_->CreateInstance(nullptr, chart::IID_IChartSpace, reinterpret_cast<void**>(&chart));
    return com::ComPtr<chart::IChartSpace>::Attach(chart);
  }

 private:
  // Prints the message with the program's prefix and returns false, so Load can return the result
  // directly.
  static bool Report(const std::string& what) {
    std::fprintf(stderr, "tabulyx-chart-gallery: %s\n", what.c_str());
    return false;
  }
  com::ComPtr<com::IClassFactory> factory_;
};

// Exports one picture in the format named by filter at w × h. On failure it prints the path with
// the error description the chart left, or "failed" when there is none.
bool Export(chart::IChartSpace& chart, const std::string& path, const char16_t* filter, int w, int h) {
  if (com::Succeeded(chart.ExportPicture(com::Widen(path), filter, w, h))) return true;
  auto info = com::GetErrorInfo();
  std::fprintf(stderr, "tabulyx-chart-gallery: %s: %s\n", path.c_str(),
               info ? com::Narrow(info->description).c_str() : "failed");
  return false;
}

std::string TemporaryFolder() {
  // mkdtemp replaces the six X's in place to create a new, uniquely named folder; an empty string
  // is returned when it fails.
  std::string pattern = com::Narrow(fs::TemporaryFolder()) + "/chart-gallery.XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Without --keep, the pictures go to a temporary folder and each is deleted once pasted. With
// --keep, each chart stays in keep as both PNG and GIF.
int Sheet(ChartFactory& factory, const std::string& out, std::string keep) {
  const bool keeping = !keep.empty();
  if (!keeping) keep = TemporaryFolder();
  const auto charts = GalleryCharts();
  int cell_w = 0, cell_h = 0;
  for (const auto& c : charts) {
    cell_w = std::max(cell_w, c.width);
    cell_h = std::max(cell_h, c.height);
  }
  constexpr int kColumns = 3, kPad = 24, kCaption = 26;
  // Cells are sized for the largest chart. For 26 charts, 3 columns give 9 rows and cells of 726 ×
  // 363, so the sheet is 3 × 750 + 24 = 2274 by 9 × 413 + 24 = 3741 pixels.
  const int rows = static_cast<int>((charts.size() + kColumns - 1) / kColumns);
  const int sheet_w = kColumns * (cell_w + kPad) + kPad;
  const int sheet_h = rows * (cell_h + kCaption + kPad) + kPad;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet_w, sheet_h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.94);
  cairo_paint(cr);
  int status = 0;
  for (size_t i = 0; i < charts.size(); ++i) {
    const GalleryChart& g = charts[i];
    auto chart = factory.New();
    g.fill(*chart);
    const std::string base = keep + "/chart_" + std::to_string(i + 1);
    // The PNG is written first because it is read back below and pasted. A failed export leaves
    // its cell empty and sets the exit status to 1, while the other charts still go on the sheet.
    if (!Export(*chart, base + ".png", u"png", g.width, g.height) ||
        (keeping && !Export(*chart, base + ".gif", u"gif", g.width, g.height))) {
      status = 1;
      continue;
    }
    // Chart i goes in column i % 3 of row i / 3. The caption's baseline sits 16 pixels into its
    // 26-pixel band, and the picture goes below that band.
    const int x = kPad + static_cast<int>(i % kColumns) * (cell_w + kPad);
    const int y = kPad + static_cast<int>(i / kColumns) * (cell_h + kCaption + kPad);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, x, y + 16);
    cairo_show_text(cr, g.caption.c_str());
    cairo_surface_t* picture = cairo_image_surface_create_from_png((base + ".png").c_str());
    cairo_set_source_surface(cr, picture, x, y + kCaption);
    cairo_paint(cr);
    cairo_surface_destroy(picture);
    // The half-pixel offsets put the 1-pixel border on whole pixels, one pixel outside the picture
    // on each side.
    cairo_rectangle(cr, x - 0.5, y + kCaption - 0.5, g.width + 1, g.height + 1);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.77);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (!keeping) std::remove((base + ".png").c_str());
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(sheet, out.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "tabulyx-chart-gallery: cannot write %s\n", out.c_str());
    status = 1;
  }
  cairo_surface_destroy(sheet);
  if (!keeping) ::rmdir(keep.c_str());
  return status;
}

// Times count exports to GIF, cycling through the gallery entries in order and overwriting the
// same file each time.
int Bench(ChartFactory& factory, int count) {
  const auto charts = GalleryCharts();
  const std::string folder = TemporaryFolder();
  const std::string path = folder + "/bench.gif";
  // One chart first: fonts load once per thread, as in an export.
  auto warm = factory.New();
  charts.front().fill(*warm);
  Export(*warm, path, u"gif", 600, 300);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    auto chart = factory.New();
    charts[static_cast<size_t>(i) % charts.size()].fill(*chart);
    if (!Export(*chart, path, u"gif", 600, 300)) return 1;
  }
  // Average time per chart: total milliseconds divided by count, which main keeps at 1 or more.
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count;
  std::printf("%d charts of 600 x 300 to GIF (%zu kinds): %.2f ms per chart\n", count, charts.size(), ms);
  std::remove(path.c_str());
  ::rmdir(folder.c_str());
  return 0;
}

}  // namespace
}  // namespace tabulyx::gallery

int main(int argc, char** argv) {
  using namespace tabulyx::gallery;
  const std::vector<std::string> args(argv + 1, argv + argc);
  ChartFactory factory;
  if (args.size() >= 2 && args[0] == "sheet") {
    if (!factory.Load()) return 1;
    // --keep is read only as the third argument with a folder after it; any other extra arguments
    // are ignored.
    return Sheet(factory, args[1], args.size() >= 4 && args[2] == "--keep" ? args[3] : "");
  }
  if (!args.empty() && args[0] == "bench") {
    if (!factory.Load()) return 1;
    // A count that atoi cannot read gives 0, which max raises to 1; without a count, 2000 charts
    // are drawn.
    return Bench(factory, args.size() >= 2 ? std::max(1, std::atoi(args[1].c_str())) : 2000);
  }
  std::fprintf(stderr,
               "usage: tabulyx-chart-gallery sheet OUT.png [--keep DIR]\n"
               "       tabulyx-chart-gallery bench [N]\n");
  // A usage error exits with status 2, while a failed run exits with 1.
  return 2;
}
