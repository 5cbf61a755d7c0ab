#include "platform/office/wordprocessing/table_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/office/spreadsheet/text_metrics.h"
#include "platform/office/wordprocessing/inline_shapes.h"

namespace tabulyx::office::wordprocessing {
namespace {

constexpr int kTwipsPerPixel = 15;    // at 96 dots per inch
constexpr int kDefaultPadding = 108;  // Word's cell margin on either side
constexpr int kEmptyColumn = 300;
// Room beyond the measured text: widths are summed from whole-pixel
// advances, while a reader lays the text out with exact ones and wraps a
// line that overruns its cell by a hair.
constexpr int kSlack = 60;

struct Need {
  int widest = 0;  // the longest line
  int least = 0;   // the longest word
};

// The run's font: the paragraph's, with what the run sets itself.
spreadsheet::Font RunFont(const StyleSheet::TextFont& base, const PropertyList& props) {
  spreadsheet::Font font;
  font.name = base.name;
  font.size = base.size;
  font.bold = base.bold;
  font.italic = base.italic;
  if (const std::string* b = props.Find("b")) font.bold = ValueOf(*b) != "0";
  if (const std::string* i = props.Find("i")) font.italic = ValueOf(*i) != "0";
  if (const std::string* sz = props.Find("sz")) {
    const double half_points = std::atof(ValueOf(*sz).c_str());
    if (half_points > 0) font.size = half_points / 2;
  }
  if (const std::string* fonts = props.Find("rFonts")) {
    const size_t at = fonts->find("w:ascii=\"");
    if (at != std::string::npos) font.name = fonts->substr(at + 9, fonts->find('"', at + 9) - at - 9);
  }
  return font;
}

// What one paragraph needs: its lines (split at line breaks) and words
// measured run by run.
void Measure(const Paragraph& p, const StyleSheet& styles, bool upright, Need& need) {
  const StyleSheet::TextFont base = styles.FontOf(p.style >= 0 ? p.style : styles.DefaultParagraphStyle());
  int line = 0, word = 0;
  auto end_word = [&] {
    need.least = std::max(need.least, word);
    word = 0;
  };
  auto end_line = [&] {
    end_word();
    need.widest = std::max(need.widest, line);
    line = 0;
  };
  if (!upright) {
    // Text turned up or down needs the height of its lines across.
    spreadsheet::Font font = RunFont(base, {});
    const int across = spreadsheet::LineHeight(font) * kTwipsPerPixel;
    need.widest = std::max(need.widest, across);
    need.least = std::max(need.least, across);
    return;
  }
  for (const Inline& item : p.content) {
    switch (item.kind) {
      case InlineKind::Text: {
        const spreadsheet::Font font = RunFont(base, item.props);
        size_t start = 0;
        while (start <= item.text.size()) {
          const size_t space = item.text.find(' ', start);
          const std::string_view piece =
              std::string_view(item.text).substr(start, space == std::string::npos ? std::string::npos : space - start);
          const int width = spreadsheet::TextWidth(font, piece) * kTwipsPerPixel;
          word += width;
          line += width;
          if (space == std::string::npos) break;
          end_word();
          line += spreadsheet::TextWidth(font, " ") * kTwipsPerPixel;
          start = space + 1;
        }
        break;
      }
      case InlineKind::Tab: end_word(); line += 720; break;
      case InlineKind::Break: end_line(); break;
      case InlineKind::Picture: {
        const int width = static_cast<int>(static_cast<const Picture&>(*item.object).width / 635);
        word += width;
        line += width;
        break;
      }
      case InlineKind::Chart: {
        const int width = static_cast<int>(static_cast<const InlineChart&>(*item.object).width / 635);
        word += width;
        line += width;
        break;
      }
      default: break;
    }
  }
  end_line();
}

// The paragraph's own left indent in twips (w:ind w:left); 0 without one.
int LeftIndent(const Paragraph& p) {
  const std::string* ind = p.props.Find("ind");
  if (!ind) return 0;
  const size_t at = ind->find("w:left=\"");
  return at == std::string::npos ? 0 : std::max(0, std::atoi(ind->c_str() + at + 8));
}

Need CellNeed(const Cell& cell, const StyleSheet& styles, int padding) {
  Need need;
  const bool upright = cell.orientation == TextOrientation::Horizontal;
  for (const Block& block : cell.content().blocks()) {
    const Paragraph* p = AsParagraph(block);
    if (!p) continue;
    Need own;
    Measure(*p, styles, upright, own);
    // An indented paragraph (a net's element) needs its indent as well.
    const int indent = upright ? LeftIndent(*p) : 0;
    need.widest = std::max(need.widest, own.widest + indent);
    need.least = std::max(need.least, own.least + indent);
  }
  need.widest += padding + kSlack;
  need.least += padding + kSlack;
  return need;
}

}  // namespace

std::vector<int> FitColumnsToContent(const Table& table, const StyleSheet& styles, int available) {
  const size_t columns = table.grid.size();
  const int padding = static_cast<int>(std::lround(table.left_padding ? *table.left_padding * 20 : kDefaultPadding)) +
                      static_cast<int>(std::lround(table.right_padding ? *table.right_padding * 20 : kDefaultPadding));
  std::vector<int> widest(columns, 0), least(columns, 0);
  std::vector<std::pair<const Cell*, Need>> spanning;
  for (const auto& row : table.rows()) {
    int column = 0;
    for (const auto& cell : row->cells()) {
      if (cell->vertical_merge != VerticalMerge::Continue) {
        const Need need = CellNeed(*cell, styles, padding);
        if (cell->grid_span == 1 && static_cast<size_t>(column) < columns) {
          widest[static_cast<size_t>(column)] = std::max(widest[static_cast<size_t>(column)], need.widest);
          least[static_cast<size_t>(column)] = std::max(least[static_cast<size_t>(column)], need.least);
        } else {
          spanning.emplace_back(cell.get(), need);
        }
      }
      column += cell->grid_span;
    }
  }
  for (size_t c = 0; c < columns; ++c) {
    widest[c] = std::max(widest[c], std::max(kEmptyColumn, padding + 60));
    least[c] = std::max(least[c], std::max(kEmptyColumn, padding + 60));
  }
  // A cell over several columns widens them evenly where they fall short.
  for (const auto& [cell, need] : spanning) {
    const size_t first = static_cast<size_t>(cell->GridColumn());
    const size_t last = std::min(columns, first + static_cast<size_t>(cell->grid_span));
    if (first >= last) continue;
    auto widen = [&](std::vector<int>& widths, int wanted) {
      int have = 0;
      for (size_t c = first; c < last; ++c) have += widths[c];
      if (have >= wanted) return;
      const int each = (wanted - have + static_cast<int>(last - first) - 1) / static_cast<int>(last - first);
      for (size_t c = first; c < last; ++c) widths[c] += each;
    };
    widen(widest, need.widest);
    widen(least, need.least);
  }
  long total = 0, total_least = 0;
  for (size_t c = 0; c < columns; ++c) {
    total += widest[c];
    total_least += least[c];
  }
  if (total <= available || total_least >= available) return total <= available ? widest : least;
  // Between the longest words and the longest lines, each column keeps the
  // same share of what it would like more.
  const double share = static_cast<double>(available - total_least) / static_cast<double>(total - total_least);
  std::vector<int> widths(columns);
  for (size_t c = 0; c < columns; ++c)
    widths[c] = least[c] + static_cast<int>(std::floor((widest[c] - least[c]) * share));
  return widths;
}

}  // namespace tabulyx::office::wordprocessing
