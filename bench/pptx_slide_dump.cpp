// Dumps what each slide of a presentation shows, for a peer writer to make
// the same slides: one record a line, fields separated by tabs, texts with
// \\, \t, \n and \r escaped (a line break in a text is \n).
//   S width height                         the slide size, in points
//   L                                      a new slide; its shapes follow
//   X x y w h size bold align text          a title or text box (align l, ctr or r)
//   T x y w h rows columns                 a table (a:tbl, or an embedded worksheet's
//                                          shown cells)
//   C row column rows columns bold italic size text   one of its cells (merged over rows x columns)
//   G x y w h kind direction grouping       a chart (kind: bar, bar3D, line, pie, pie3D, ...)
//   K category...                          its categories (one line a level of a
//                                          multi-level axis, the innermost first;
//                                          an outer level's label stands at its
//                                          first category, the others empty)
//   V name value...                        one of its series (an empty field: no value)
// Places are in points; rows and columns of a table count from 1.
//   pptx_slide_dump IN.pptx OUT.txt
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/dump_field.h"
#include "platform/com/bstr.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/office/spreadsheet/number_display.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/xml/dom.h"

using namespace tabulyx;
using office::presentation::Box;
using office::presentation::PptxShape;

namespace {

// A slide's line breaks (paragraphs, "\v" breaks) all read as new lines,
// as the peer writes them.
std::string SlideField(std::string text) {
  for (char& c : text)
    if (c == '\v' || c == '\r') c = '\n';
  return Escaped(text);
}

// Where a placeholder the layout places stands: the built-in design's places.
Box PlaceOf(const PptxShape& shape, double width) {
  if (shape.box) return *shape.box;
  if (shape.placeholder_type == "ctrTitle") return {54, 167.75, width - 108, 115.75};
  if (shape.placeholder_type == "subTitle") return {108, 306, width - 216, 138};
  return {36, 21.625, width - 72, 90};
}

void DumpText(std::FILE* out, const PptxShape& shape, double width) {
  const Box box = PlaceOf(shape, width);
  double size = shape.placeholder ? (shape.placeholder_type == "subTitle" ? 32 : 44) : 18;
  bool bold = false;
  for (const auto& paragraph : shape.paragraphs) {
    for (const auto& run : paragraph.runs) {
      if (run.size) size = *run.size;
      if (run.bold) bold = *run.bold;
      break;
    }
    break;
  }
  const std::string align = shape.paragraphs.empty() || shape.paragraphs[0].alignment.empty()
                                ? (shape.placeholder ? "ctr" : "l")
                                : shape.paragraphs[0].alignment;
  std::fprintf(out, "X\t%g\t%g\t%g\t%g\t%g\t%d\t%s\t%s\n", box.left, box.top, box.width, box.height, size, bold,
               align.c_str(), SlideField(shape.Text()).c_str());
}

// The worksheet's used cells, as it shows them, from its first used row and column.
void DumpTable(std::FILE* out, const PptxShape& shape) {
  office::spreadsheet::XlsxWorkbook book;
  if (!office::spreadsheet::ReadXlsx(shape.embedded_bytes, book).ok() || book.sheets.empty()) return;
  const office::spreadsheet::XlsxSheet& sheet = book.sheets[0];
  int first_row = 1 << 30, first_column = 1 << 30, last_row = 0, last_column = 0;
  for (const auto& [at, cell] : sheet.cells) {
    if (cell.value.kind == office::spreadsheet::CellValue::Kind::Empty) continue;
    first_row = std::min(first_row, at.first);
    first_column = std::min(first_column, at.second);
    last_row = std::max(last_row, at.first);
    last_column = std::max(last_column, at.second);
  }
  if (last_row == 0) return;
  const Box& box = *shape.box;
  std::fprintf(out, "T\t%g\t%g\t%g\t%g\t%d\t%d\n", box.left, box.top, box.width, box.height,
               last_row - first_row + 1, last_column - first_column + 1);
  std::map<std::pair<int, int>, office::spreadsheet::CellRange> merged;
  std::set<std::pair<int, int>> covered;
  for (const auto& m : sheet.merges) {
    merged[{m.first_row, m.first_column}] = m;
    for (int r = m.first_row; r <= m.last_row; ++r) {
      for (int c = m.first_column; c <= m.last_column; ++c) {
        if (r != m.first_row || c != m.first_column) covered.insert({r, c});
      }
    }
  }
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      if (covered.count({r, c})) continue;
      const office::spreadsheet::XlsxCell* cell = sheet.Cell(r, c);
      std::string text;
      int rows = 1, columns = 1;
      if (auto m = merged.find({r, c}); m != merged.end()) {
        rows = std::min(m->second.last_row, last_row) - r + 1;
        columns = std::min(m->second.last_column, last_column) - c + 1;
      }
      bool bold = false, italic = false;
      double size = 8;
      if (cell) {
        bold = cell->format.font.bold;
        italic = cell->format.font.italic;
        size = cell->format.font.size;
        if (cell->value.kind == office::spreadsheet::CellValue::Kind::Number)
          text = office::spreadsheet::DisplayedNumber(cell->value.number, cell->format.number_format);
        else
          text = cell->value.text;
      }
      std::fprintf(out, "C\t%d\t%d\t%d\t%d\t%d\t%d\t%g\t%s\n", r - first_row + 1, c - first_column + 1, rows, columns,
                   bold, italic, size, SlideField(text).c_str());
    }
  }
}

// A native table: its cells as they are, those a merge covers left out.
void DumpNativeTable(std::FILE* out, const PptxShape& shape) {
  const Box& box = *shape.box;
  std::fprintf(out, "T\t%g\t%g\t%g\t%g\t%u\t%u\n", box.left, box.top, box.width, box.height, shape.table_rows,
               shape.table_columns);
  for (const office::presentation::PptxTableCell& cell : shape.table_cells) {
    if (cell.covered) continue;
    // The font of the first run, or of the paragraph's end where there is none.
    bool bold = false, italic = false;
    double size = 18;
    std::string text;
    for (size_t i = 0; i < cell.paragraphs.size(); ++i) {
      const auto& paragraph = cell.paragraphs[i];
      if (i == 0 && !paragraph.runs.empty()) {
        const auto& run = paragraph.runs[0];
        bold = run.bold.value_or(false);
        italic = run.italic.value_or(false);
        size = run.size.value_or(size);
      } else if (i == 0 && paragraph.end_size) {
        size = *paragraph.end_size;
      }
      if (i > 0) text += '\n';
      text += paragraph.Text();
    }
    std::fprintf(out, "C\t%u\t%u\t%u\t%u\t%d\t%d\t%g\t%s\n", cell.row, cell.column, cell.rows, cell.columns, bold,
                 italic, size, SlideField(text).c_str());
  }
}

std::string LocalName(xml::Node node) { return com::Narrow(node.Name()); }

// The points of a cache (c:strCache, c:numCache or a c:lvl of a
// c:multiLvlStrCache) in order, `count` of them at least; missing ones empty.
std::vector<std::string> Points(xml::Node cache, size_t count) {
  std::vector<std::string> points(count);
  for (xml::Node pt : cache.SelectNodes("*[local-name()='pt']")) {
    const size_t index = std::stoul(com::Narrow(pt.AttributeOr("idx", u"0")));
    if (index >= points.size()) points.resize(index + 1);
    points[index] = pt.SelectSingleNode("*[local-name()='v']").TextUtf8();
  }
  return points;
}

size_t PointCount(xml::Node cache) {
  const xml::Node count = cache.SelectSingleNode("*[local-name()='ptCount']");
  return count ? std::stoul(com::Narrow(count.AttributeOr("val", u"0"))) : 0;
}

std::vector<std::string> Points(xml::Node cache) {
  return cache ? Points(cache, PointCount(cache)) : std::vector<std::string>();
}

// A series' categories, a level at a time.
std::vector<std::vector<std::string>> Categories(xml::Node series) {
  std::vector<std::vector<std::string>> levels;
  const xml::Node cache = series.SelectSingleNode("*[local-name()='cat']//*[contains(local-name(), 'Cache')]");
  if (!cache) return levels;
  if (LocalName(cache) != "multiLvlStrCache") {
    levels.push_back(Points(cache));
    return levels;
  }
  const size_t count = PointCount(cache);
  for (xml::Node level : cache.SelectNodes("*[local-name()='lvl']")) levels.push_back(Points(level, count));
  return levels;
}

void DumpChart(std::FILE* out, const PptxShape& shape) {
  xml::Document doc;
  if (!doc.LoadUtf8(shape.chart_xml)) return;
  const xml::Node plot = doc.SelectSingleNode("//*[local-name()='plotArea']/*[contains(local-name(), 'Chart')]");
  if (!plot) return;
  std::string kind = LocalName(plot);
  kind = kind.substr(0, kind.size() - 5);  // "barChart" -> "bar"
  const std::string direction = com::Narrow(plot.SelectSingleNode("*[local-name()='barDir']").AttributeOr("val"));
  const std::string grouping = com::Narrow(plot.SelectSingleNode("*[local-name()='grouping']").AttributeOr("val"));
  const Box& box = *shape.box;
  std::fprintf(out, "G\t%g\t%g\t%g\t%g\t%s\t%s\t%s\n", box.left, box.top, box.width, box.height, kind.c_str(),
               direction.c_str(), grouping.c_str());
  bool categories = false;
  for (xml::Node series : plot.SelectNodes("*[local-name()='ser']")) {
    if (!categories) {
      for (const auto& level : Categories(series)) {
        std::string line = "K";
        for (const std::string& c : level) line += "\t" + SlideField(c);
        std::fprintf(out, "%s\n", line.c_str());
      }
      categories = true;
    }
    std::string line = "V\t" + SlideField(series.SelectSingleNode("*[local-name()='tx']//*[local-name()='v']").TextUtf8());
    for (const std::string& v : Points(series.SelectSingleNode("*[local-name()='val']//*[local-name()='numCache']")))
      line += "\t" + v;
    std::fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pptx_slide_dump IN.pptx OUT.txt\n");
    return 2;
  }
  office::presentation::PptxPresentation deck;
  if (auto status = office::presentation::ReadPptxFile(com::Widen(argv[1]), deck); !status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out, "S\t%g\t%g\n", deck.slide_width, deck.slide_height);
  for (const auto& slide : deck.slides) {
    std::fprintf(out, "L\n");
    for (const PptxShape& shape : slide.shapes) {
      if (!shape.chart_part.empty()) DumpChart(out, shape);
      else if (!shape.embedded_part.empty()) DumpTable(out, shape);
      else if (shape.table_rows > 0) DumpNativeTable(out, shape);
      else if (shape.element == "sp") DumpText(out, shape, deck.slide_width);
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
