// The data of one chart series: its name, categories and values as Excel
// keeps them, a formula reference into a worksheet plus the values the
// chart last read there (the cache that a reader draws without the
// workbook), and the custom labels of single points.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tabulyx::office::drawingml {

// A worksheet cell as a chart reads it: empty, a number or UTF-8 text.
using CellValue = std::variant<std::monostate, double, std::string>;

struct SeriesName {
  std::string reference;  // "'T1_Ch'!$A$2"; empty for a literal name
  std::string text;       // the name shown; with neither, Excel's "Series<n>"
};

struct CategoryData {
  std::string reference;  // empty: no category labels (Excel numbers them)
  // One label list per label row, the row next to the data first (one level
  // unless the source had several label rows); "" is a missing label.
  std::vector<std::vector<std::string>> levels;
  // Number of category points (the width of the source's data).
  size_t count() const { return levels.empty() ? 0 : levels.front().size(); }
};

struct ValueData {
  std::string reference;
  std::vector<std::optional<double>> points;  // nullopt: a gap (empty or text cell)
  // The number format of the source cells ("0%"), as the first value cell
  // has it; a reader draws the values and a linked axis with it.
  std::string format_code = "General";
  // Points whose cell has a format other than `format_code`, by 0-based
  // index.
  std::map<size_t, std::string> point_formats;
};

struct Series {
  SeriesName name;
  CategoryData categories;
  ValueData values;
  // Points with a data label of their own, by 0-based index: its text, or
  // nullopt for the point's value.
  std::map<size_t, std::optional<std::string>> point_labels;
};

}  // namespace tabulyx::office::drawingml
