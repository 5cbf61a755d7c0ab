// Dumps what each sheet of a workbook holds, for the peer writers to write
// again: one record a line, fields separated by tabs, texts with \\, \t, \n
// and \r escaped.
//   S name                          a sheet; its merges and cells follow
//   M first_row first_col last_row last_col
//   F id bold italic size number_format   a format, before its first use
//   N row col format number
//   T row col format text
//   E row col format                 a formatted cell with no value
// Rows and columns count from 1.
//   xlsx_cell_dump IN.xlsx OUT.txt
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "bench/dump_field.h"
#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"

using namespace tabulyx::office::spreadsheet;

namespace {

// Numbers the distinct formats, writing each one's record when first seen.
class FormatIds {
 public:
  explicit FormatIds(std::FILE* out) : out_(out) {}

  int Id(const CellFormat& format) {
    auto key = std::make_tuple(format.font.bold, format.font.italic, format.font.size, format.number_format);
    auto [it, added] = ids_.try_emplace(key, static_cast<int>(ids_.size()));
    if (added) {
      std::fprintf(out_, "F\t%d\t%d\t%d\t%.17g\t%s\n", it->second, format.font.bold, format.font.italic,
                   format.font.size, Escaped(format.number_format).c_str());
    }
    return it->second;
  }

 private:
  std::FILE* out_;
  std::map<std::tuple<bool, bool, double, std::string>, int> ids_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: xlsx_cell_dump IN.xlsx OUT.txt\n");
    return 2;
  }
  XlsxWorkbook book;
  if (auto status = ReadXlsxFile(tabulyx::com::Widen(argv[1]), book); !status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  FormatIds formats(out);
  for (const XlsxSheet& sheet : book.sheets) {
    std::fprintf(out, "S\t%s\n", Escaped(sheet.name).c_str());
    for (const CellRange& m : sheet.merges) {
      std::fprintf(out, "M\t%d\t%d\t%d\t%d\n", m.first_row, m.first_column, m.last_row, m.last_column);
    }
    for (const auto& [at, cell] : sheet.cells) {
      const int id = formats.Id(cell.format);
      const auto [row, column] = at;
      switch (cell.value.kind) {
        case CellValue::Kind::Number:
          std::fprintf(out, "N\t%d\t%d\t%d\t%.17g\n", row, column, id, cell.value.number);
          break;
        case CellValue::Kind::Text:
          std::fprintf(out, "T\t%d\t%d\t%d\t%s\n", row, column, id, Escaped(cell.value.text).c_str());
          break;
        case CellValue::Kind::Empty:
          std::fprintf(out, "E\t%d\t%d\t%d\n", row, column, id);
          break;
      }
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
