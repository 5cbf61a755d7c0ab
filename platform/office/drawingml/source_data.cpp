/*
 * Turns a worksheet range into chart series, one per data row, reading cells through
 * caller-supplied callbacks. SeriesFromRows first settles how many label rows and columns lead the
 * range: from SourceLabels when given, else from whether the first row or column beyond the corner
 * is all numbers. It then builds the category labels once from the label rows. Each data row gets
 * a name from its label cells and values with cached number formats. Every stored reference is an
 * absolute, sheet-qualified address from SheetReference.
 */
#include "platform/office/drawingml/source_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tabulyx::office::drawingml {
namespace {

// Only a double counts as a number. Text that looks numeric makes its row or column a label row or
// column.
bool IsNumber(const CellValue& value) { return std::holds_alternative<double>(value); }

// A label as the chart shows it: text as it stands, a number in its
// shortest exact form, nothing for an empty cell.
std::string LabelText(const CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, *number).ptr;
    return std::string(buffer, end);
  }
  return {};
}

// A label row or column is told from data by its cells other than the
// top-left corner, which belongs to both.
bool RowIsAllNumbers(const spreadsheet::CellRange& range, const CellReader& read, int row) {
  // For a one-column range the loop is empty and the row counts as all numbers, so no label row is
  // detected there.
  for (int column = range.first_column + 1; column <= range.last_column; ++column) {
    if (!IsNumber(read(row, column))) return false;
  }
  return true;
}

bool ColumnIsAllNumbers(const spreadsheet::CellRange& range, const CellReader& read, int column) {
  for (int row = range.first_row + 1; row <= range.last_row; ++row) {
    if (!IsNumber(read(row, column))) return false;
  }
  return true;
}

Status Refuse(const SourceRange& range, const std::string& why) {
  return Status::Failure(com::E_INVALIDARG,
                         "The chart's source range " + SheetReference(range.sheet, range.cells) + " " + why);
}

bool IsGeneral(std::string_view code) {
  constexpr std::string_view kGeneral = "general";
  // Only the code's side is lowered, which works because kGeneral is already lower case: "GENERAL"
  // matches.
  return code.size() == kGeneral.size() && std::equal(code.begin(), code.end(), kGeneral.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The format a chart caches for a cell, "General" (Excel's spelling) for
// none.
std::string FormatCode(const CellFormatReader& format, int row, int column) {
  // Without a format reader every cell reads as "General".
  std::string code = format ? format(row, column) : std::string();
  return code.empty() || IsGeneral(code) ? "General" : code;
}

}  // namespace

std::string SheetReference(std::string_view sheet, const spreadsheet::CellRange& cells) {
  return spreadsheet::QuotedSheetName(sheet) + "!" + spreadsheet::RangeAddress(cells, /*absolute=*/true);
}

Status SeriesFromRows(const SourceRange& source, const CellReader& read, const SourceLabels& labels,
                      std::vector<Series>& series, const CellFormatReader& format) {
  const spreadsheet::CellRange& range = source.cells;
  auto reference = [&](int first_row, int first_column, int last_row, int last_column) {
    return SheetReference(source.sheet, {first_row, first_column, last_row, last_column});
  };
  if (!range.IsValid()) return Refuse(source, "is not a range of the worksheet");
  // Detection yields 0 or 1, so more than one label row or column must be given in SourceLabels. A
  // one-row range is never given a label row by detection, since nothing would remain. Example: in
  // A1:D4 with A1 empty, text in B1:D1 and A2:A4, and numbers elsewhere, this finds 1 label row
  // and 1 label column: 3 series of 3 points.
  int label_rows = labels.rows.value_or(range.rows() > 1 && !RowIsAllNumbers(range, read, range.first_row));
  int label_columns =
      labels.columns.value_or(range.columns() > 1 && !ColumnIsAllNumbers(range, read, range.first_column));
  // At least one data row and one data column must remain. Negative explicit counts are refused
  // here too.
  if (label_rows < 0 || label_columns < 0 || label_rows >= range.rows() || label_columns >= range.columns()) {
    return Refuse(source, "has no data after its label rows and columns");
  }
  int first_data_row = range.first_row + label_rows;
  int first_data_column = range.first_column + label_columns;
  // Only data rows count: 256 of them after the labels are refused.
  if (range.last_row - first_data_row + 1 > kMaxSeries) {
    return Refuse(source, "has more than " + std::to_string(kMaxSeries) + " series");
  }

  CategoryData categories;
  if (label_rows > 0) {
    categories.reference = reference(range.first_row, first_data_column, first_data_row - 1, range.last_column);
    // Levels run from the label row nearest the data upward. With labels in rows 1 and 2, level 0
    // comes from row 2.
    for (int row = first_data_row - 1; row >= range.first_row; --row) {
      auto& level = categories.levels.emplace_back();
      for (int column = first_data_column; column <= range.last_column; ++column) {
        level.push_back(LabelText(read(row, column)));
      }
    }
  }

  std::vector<Series> made;
  for (int row = first_data_row; row <= range.last_row; ++row) {
    Series& one = made.emplace_back();
    if (label_columns > 0) {
      one.name.reference = reference(row, range.first_column, row, first_data_column - 1);
      for (int column = range.first_column; column < first_data_column; ++column) {
        std::string part = LabelText(read(row, column));
        // Empty label cells are skipped so blanks never double: "North", "", "East" becomes "North
        // East".
        if (part.empty()) continue;
        if (!one.name.text.empty()) one.name.text += ' ';
        one.name.text += part;
      }
    }
    // Every series gets its own copy of the same categories.
    one.categories = categories;
    one.values.reference = reference(row, first_data_column, row, range.last_column);
    // The first data cell's format becomes the series format. Cells whose format differs are kept
    // in point_formats by 0-based point index, so a differing cell two columns to its right is
    // point 2.
    one.values.format_code = FormatCode(format, row, first_data_column);
    for (int column = first_data_column; column <= range.last_column; ++column) {
      CellValue value = read(row, column);
      const double* number = std::get_if<double>(&value);
      // Text and empty cells become gaps (nullopt), not zeros.
      one.values.points.push_back(number ? std::optional<double>(*number) : std::nullopt);
      if (!format || column == first_data_column) continue;
      std::string code = FormatCode(format, row, column);
      if (code != one.values.format_code) {
        one.values.point_formats.emplace(static_cast<size_t>(column - first_data_column), std::move(code));
      }
    }
  }
  // `series` is replaced only here. Every refusal returns earlier and leaves it as it was.
  series = std::move(made);
  return {};
}

}  // namespace tabulyx::office::drawingml
