#include "platform/office/spreadsheet/auto_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/office/spreadsheet/column_width.h"
#include "platform/office/spreadsheet/number_display.h"
#include "platform/office/spreadsheet/text_metrics.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Pixels Excel leaves around auto-fitted text beyond the cell padding.
constexpr int kAutoFitMargin = 1;

std::string Displayed(const Worksheet& sheet, const Worksheet::Cell& cell) {
  const CellFormat& format = sheet.workbook().formats()[cell.format];
  auto show = [&](const CellValue& value) -> std::string {
    if (value.kind == CellValue::Kind::Number) return DisplayedNumber(value.number, format.number_format);
    return value.text;
  };
  switch (cell.kind) {
    case CellKind::Number: return DisplayedNumber(cell.number, format.number_format);
    case CellKind::Text: return sheet.workbook().strings()[cell.text];
    case CellKind::Formula: return show(sheet.formulas()[cell.formula].cached);
    case CellKind::Empty: break;
  }
  return {};
}

// The explicit lines of a text.
// The font a cell's text is measured in: its own, or for a rich text the
// largest of its runs' sizes, bold when any run is (a little wider), so a
// larger or bolder word is never cut off.
Font MeasuringFont(const Worksheet& sheet, const Worksheet::Cell& cell, const Font& own) {
  const RichString* runs = cell.kind == CellKind::Text ? sheet.workbook().strings().Runs(cell.text) : nullptr;
  if (!runs) return own;
  Font measuring = own;
  measuring.size = 0;
  for (const ShownRun& run : ShownRuns(*runs, own)) {
    if (run.font.size > measuring.size) {
      measuring.name = run.font.name;
      measuring.size = run.font.size;
    }
    measuring.bold = measuring.bold || run.font.bold;
  }
  return measuring;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view line = text.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      start = i + 1;
    }
  }
  return lines;
}

// How many lines a text takes when wrapped at `width` pixels: words are
// broken at blanks; a word wider than the column is broken where it
// reaches the edge, as Excel breaks it.
int WrappedLines(const Font& font, std::string_view text, int width) {
  width = std::max(width, 1);
  int lines = 0;
  const int space = TextWidth(font, " ");
  for (std::string_view line : Lines(text)) {
    ++lines;
    int used = 0;
    size_t start = 0;
    while (start <= line.size()) {
      size_t end = line.find(' ', start);
      if (end == std::string_view::npos) end = line.size();
      const int word = TextWidth(font, line.substr(start, end - start));
      if (used > 0 && used + space + word > width) {
        ++lines;
        used = 0;
      }
      used += (used > 0 ? space : 0) + word;
      // The part of a long word past the edge goes on to the next lines.
      while (used > width) {
        ++lines;
        used -= width;
      }
      start = end + 1;
    }
  }
  return std::max(lines, 1);
}

}  // namespace

std::string DisplayedText(const Worksheet& sheet, int row, int column) {
  if (row < 1 || static_cast<size_t>(row) > sheet.rows().size()) return {};
  for (const Worksheet::Cell& cell : sheet.rows()[static_cast<size_t>(row - 1)].cells) {
    if (cell.column == column) return Displayed(sheet, cell);
  }
  return {};
}

Status AutoFitColumns(Worksheet& sheet, int first_column, int last_column) {
  if (first_column < 1 || last_column > kMaxColumns || first_column > last_column) {
    return Status::Failure(com::E_INVALIDARG, "Auto-fit needs columns from 1 to 16384");
  }
  std::vector<int> widest(static_cast<size_t>(last_column - first_column + 1), -1);
  for (size_t r = 0; r < sheet.rows().size(); ++r) {
    for (const Worksheet::Cell& cell : sheet.rows()[r].cells) {
      if (cell.column < first_column || cell.column > last_column || cell.kind == CellKind::Empty) continue;
      if (sheet.IsMerged(static_cast<int>(r + 1), cell.column)) continue;
      const std::string text = Displayed(sheet, cell);
      if (text.empty()) continue;
      const CellFormat& format = sheet.workbook().formats()[cell.format];
      const Font font = MeasuringFont(sheet, cell, format.font);
      int text_width = 0;
      const std::vector<std::string_view> lines = Lines(text);
      for (std::string_view line : lines) text_width = std::max(text_width, TextWidth(font, line));
      const double angle = format.alignment.orientation * kPi / 180;
      const int text_height = LineHeight(font) * static_cast<int>(lines.size());
      // (less a hair, so that cos 90 degrees, which is not quite 0, adds nothing)
      int width = static_cast<int>(std::ceil(std::fabs(std::cos(angle)) * text_width + std::fabs(std::sin(angle)) * text_height - 1e-6));
      // An indent level is three spaces' worth of the default font's digit width.
      width += format.alignment.indent * 3 * kMaxDigitWidth;
      int& best = widest[static_cast<size_t>(cell.column - first_column)];
      best = std::max(best, width);
    }
  }
  const int limit = PixelsFromCharacters(kMaxColumnWidth);
  for (size_t i = 0; i < widest.size(); ++i) {
    if (widest[i] < 0) continue;
    const int pixels = std::min(limit, widest[i] + kCellPadding + kAutoFitMargin);
    const int column = first_column + static_cast<int>(i);
    TABULYX_RETURN_IF_FAILED(sheet.SetColumnWidth(column, column, CharactersFromPixels(pixels)));
  }
  return {};
}

Status AutoFitRows(Worksheet& sheet, int first_row, int last_row) {
  if (first_row < 1 || last_row > kMaxRows || first_row > last_row) {
    return Status::Failure(com::E_INVALIDARG, "Auto-fit needs rows from 1 to 1048576");
  }
  const int minimum = LineHeight(sheet.workbook().formats()[0].font);
  // Rows past the last one written have the default height already.
  last_row = std::min<int>(last_row, static_cast<int>(sheet.rows().size()));
  for (int row = first_row; row <= last_row; ++row) {
    int tallest = minimum;
    {
      for (const Worksheet::Cell& cell : sheet.rows()[static_cast<size_t>(row - 1)].cells) {
        if (cell.kind == CellKind::Empty || sheet.IsMerged(row, cell.column)) continue;
        const std::string text = Displayed(sheet, cell);
        if (text.empty()) continue;
        const CellFormat& format = sheet.workbook().formats()[cell.format];
        const Font font = MeasuringFont(sheet, cell, format.font);
        int height;
        if (format.alignment.orientation != 0) {
          int text_width = 0;
          for (std::string_view line : Lines(text)) text_width = std::max(text_width, TextWidth(font, line));
          const double angle = format.alignment.orientation * kPi / 180;
          height = static_cast<int>(std::ceil(std::fabs(std::sin(angle)) * text_width - 1e-6)) + kCellPadding;
        } else {
          const int lines = format.alignment.wrap
                                ? WrappedLines(font, text, sheet.ColumnPixels(cell.column) - kCellPadding)
                                : static_cast<int>(Lines(text).size());
          height = lines * LineHeight(font);
        }
        tallest = std::max(tallest, height);
      }
    }
    // Rows stay within Excel's 409 points.
    TABULYX_RETURN_IF_FAILED(sheet.SetRowHeight(row, row, std::min(409.0, tallest * 0.75)));
  }
  return {};
}

}  // namespace tabulyx::office::spreadsheet
