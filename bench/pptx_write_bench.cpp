// Times the presentation model and the .pptx writer on report-shaped
// slides: a title, three header text boxes and a worksheet object per
// table, its cells a crosstab of label columns and formatted values with
// borders and merged headings. Prints the time to fill the model, the
// time to save (workbooks and cell pictures included) and the file size.
//   pptx_write_bench [TABLES=200] [ROWS=25] [COLUMNS=12] [OUT=/tmp/pptx_write_bench.pptx]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/com/bstr.h"
#include "platform/office/presentation/pptx_writer.h"

using namespace tabulyx::office;
using namespace tabulyx::office::presentation;

namespace {

// Seconds since `since` on the steady clock, which keeps moving forward even if the wall clock is
// changed while the benchmark runs.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Any failing call prints its message and ends the process with exit code 1, so a timing is only
// printed for a model that was built and saved in full.
void Must(const Status& status) {
  if (!status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    std::exit(1);
  }
}

// Lays out a crosstab: a banner in row 1 merged over columns 3 to `columns`, headings in row 2, a
// label in column 2 and values in columns 3 onward for rows 3 to `rows`, and one "Variable" cell
// merged down column 1. With the defaults (25 x 12) that is 23 x 10 values.
void FillTable(spreadsheet::Worksheet& sheet, int rows, int columns) {
  using spreadsheet::BorderLine;
  Must(sheet.SetText(1, 3, "Banner"));
  Must(sheet.Merge({1, 3, 1, columns}));
  for (int c = 3; c <= columns; ++c) Must(sheet.SetText(2, c, "Element " + std::to_string(c)));
  for (int r = 3; r <= rows; ++r) {
    Must(sheet.SetText(r, 2, "Row element " + std::to_string(r)));
    // The integer sum is taken modulo 100 before dividing, so values run from 0.00 to 0.99; r 3, c
    // 3 gives 30 % 100 = 30, stored as 0.30 and shown as 30% by the "0%" format below.
    for (int c = 3; c <= columns; ++c) Must(sheet.SetNumber(r, c, (r * 7 + c * 3) % 100 / 100.0));
  }
  Must(sheet.SetText(3, 1, "Variable"));
  Must(sheet.Merge({3, 1, rows, 1}));
  Must(sheet.Format({1, 1, rows, columns}, {.left = BorderLine::Thin, .top = BorderLine::Thin,
                                             .bottom = BorderLine::Thin, .right = BorderLine::Thin}));
  Must(sheet.Format({3, 3, rows, columns}, {.number_format = "0%"}));
  Must(sheet.Format({1, 3, 2, columns}, {.bold = true, .fill = 0xDCE6F1}));
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so a bad TABLES argument makes a deck with no
  // slides.
  const int tables = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rows = argc > 2 ? std::atoi(argv[2]) : 25;
  const int columns = argc > 3 ? std::atoi(argv[3]) : 12;
  const std::string out = argc > 4 ? argv[4] : "/tmp/pptx_write_bench.pptx";

  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<Presentation> deck;
  Must(Presentation::New(deck));
  // The slide width less 40 points leaves a 20-point margin on each side, matching the left of 20
  // used for the boxes and the object.
  const double width = deck->page_setup().SlideWidth() - 40;
  for (int t = 0; t < tables; ++t) {
    Slide* slide = nullptr;
    // Adding at Count() + 1 appends, so slides stay in table order; Item(1) is then used as the
    // slide's title.
    Must(deck->slides().Add(deck->slides().Count() + 1, kLayoutTitleOnly, &slide));
    Shape& title = *slide->shapes().Item(1);
    title.text_frame()->TextRange().SetText(u"Table " + tabulyx::com::Widen(std::to_string(t + 1)));
    // The header boxes and the object start just below the title.
    const double top = title.Top() + title.Height();
    for (int i = 0; i < 3; ++i) {
      // Three boxes side by side, each a third of the width; the i-th starts at 20 + i * width /
      // 3.
      Shape& box = slide->shapes().AddTextbox(TextOrientation::Horizontal, 20 + i * width / 3, top, width / 3, 45);
      box.text_frame()->TextRange().SetText(u"Header");
    }
    Shape* object = nullptr;
    // The object sits under the 45-point header boxes and reaches down to 520 points from the
    // slide's top.
    Must(slide->shapes().AddOLEObject(20, top + 45, width, 520 - top - 45, u"Excel.Sheet", false, &object));
    FillTable(object->OLEFormat()->Object().worksheet(0), rows, columns);
    object->OLEFormat()->SetDisplayGridlines(false);
    object->OLEFormat()->Close();
  }
  // Only the model-building time up to here; the save is timed separately below.
  const double filled = Seconds(start);
  const auto save_start = std::chrono::steady_clock::now();
  Must(SavePptx(*deck, tabulyx::com::Widen(out), true));
  const double saved = Seconds(save_start);
  std::printf("tables %d (%dx%d cells): model %.3f s, save %.3f s, %.1f MB\n", tables, rows, columns, filled, saved,
              std::filesystem::file_size(out) / 1e6);
  return 0;
}
