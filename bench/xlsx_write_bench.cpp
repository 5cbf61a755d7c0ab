// Times the spreadsheet model and the .xlsx writer on report-shaped data:
// sheets of label columns and formatted value rows, merged headings, a
// chart-data sheet of formulas per table. Prints the time to fill the
// model, the time to write the file and the file size.
//   xlsx_write_bench [CELLS=1000000] [OUT=/tmp/xlsx_write_bench.xlsx] [LEVEL=6]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_writer.h"

using namespace tabulyx::office;
using namespace tabulyx::office::spreadsheet;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Must(const Status& status) {
  if (!status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long cells = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::string out = argc > 2 ? argv[2] : "/tmp/xlsx_write_bench.xlsx";
  package::PackageOptions options;
  if (argc > 3) options.compression_level = std::atoi(argv[3]);

  const auto start = std::chrono::steady_clock::now();
  Workbook book;
  // Tables of 40 rows x 25 columns (1,000 cells), each with a chart sheet
  // of 2 x 25 formulas into it.
  constexpr int kRows = 40, kColumns = 25;
  long written = 0;
  for (int table = 1; written < cells; ++table) {
    Worksheet* sheet = nullptr;
    Must(book.AddWorksheet("T" + std::to_string(table), &sheet));
    Must(sheet->SetDefaultRowHeight(12.75));
    Must(sheet->SetText(1, 1, "Table " + std::to_string(table) + ": Age by region"));
    Must(sheet->SetText(3, 3, "Region"));
    Must(sheet->Merge({3, 3, 3, kColumns}));
    for (int column = 3; column <= kColumns; ++column) Must(sheet->SetText(4, column, "Region " + std::to_string(column)));
    for (int row = 5; row < 5 + kRows; ++row) {
      Must(sheet->SetText(row, 2, "Element " + std::to_string(row % 17)));
      for (int column = 3; column <= kColumns; ++column) Must(sheet->SetNumber(row, column, (row * 31 + column * 7) % 1000 / 10.0));
      Must(sheet->Format({row, 3, row, kColumns}, {.number_format = row % 2 ? "0.0%" : "0", .italic = row % 2 == 1}));
    }
    Worksheet* chart = nullptr;
    Must(book.AddWorksheet("T" + std::to_string(table) + "_Ch", &chart));
    Must(chart->Format(CellRange::WholeSheet(), {.font_color = Rgb(0xFFFFFF)}));
    for (int column = 3; column <= kColumns; ++column) {
      Must(chart->SetFormula(1, column, "='T" + std::to_string(table) + "'!R4C" + std::to_string(column), CellValue::Text("Region")));
      Must(chart->SetFormula(2, column, "='T" + std::to_string(table) + "'!R5C" + std::to_string(column), CellValue::Number(1.5)));
    }
    written += kRows * (kColumns - 1) + kColumns + 2 * kColumns;
  }
  const double filled = Seconds(start);
  const auto save_start = std::chrono::steady_clock::now();
  Must(SaveXlsx(book, tabulyx::com::Widen(out), true, options));
  const double saved = Seconds(save_start);
  std::printf("cells %ld, sheets %zu: model %.3f s, write %.3f s, total %.3f s, %.1f MB\n", written, book.worksheet_count(),
              filled, saved, filled + saved, static_cast<double>(std::filesystem::file_size(out)) / 1e6);
  return 0;
}
