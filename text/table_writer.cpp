// Writes a laid-out table as delimited lines.
#include "text/table_writer.h"

#include <vector>

namespace tabulyx::text {
namespace {

// Holds references to the layout and the output, which must outlive it; next_row_ counts leaf
// rows, so WriteLeafRow calls must come in side order.
class TableWriter {
 public:
  TableWriter(const TableLayout& table, const TextSettings& settings, std::u16string& out)
      : table_(table), delimiter_(settings.field_delimiter), out_(out) {}

  void WriteAnnotation(const std::u16string& text) {
    out_ += text;
    out_ += delimiter_;
  }

  // Writes a line of one field plus an empty trailing field, since every line ends with a
  // delimiter.
  void WriteHeaderItem(const std::u16string& text) {
    WriteAnnotation(text);
    out_ += kLineBreak;
  }

  // A leaf row: its label and first cell items, then one unlabelled line per
  // further cell item.
  void WriteLeafRow(std::u16string_view label) {
    cells_.clear();
    // Without values nothing is read, columns is 0, and each line is the label and one delimiter.
    if (table_.values) table_.values->ReadRow(next_row_, cells_);
    ++next_row_;
    const std::size_t items = table_.cell_items;
    const std::size_t columns = cells_.size() / items;
    for (std::size_t k = 0; k < items; ++k) {
      if (k == 0) out_ += label;
      out_ += delimiter_;
      for (std::size_t c = 0; c < columns; ++c) {
        out_ += cells_[c * items + k];
        out_ += delimiter_;
      }
      out_ += kLineBreak;
    }
  }

 private:
  const TableLayout& table_;
  const char16_t delimiter_;
  std::u16string& out_;
  std::size_t next_row_ = 0;
  std::vector<std::u16string> cells_;
};

}  // namespace

void WriteTable(const TableLayout& table, const TextSettings& settings, std::u16string& out) {
  TableWriter writer(table, settings, out);
  for (const std::u16string& text : table.header) writer.WriteHeaderItem(text);
  for (const TextLine& line : table.top_lines) {
    line.AppendTo(out, settings.field_delimiter);
    out += kLineBreak;
  }
  if (table.has_side) {
    for (const SideItem& item : table.side_items) {
      if (item.leaf) {
        writer.WriteLeafRow(item.text);
      } else {
        writer.WriteHeaderItem(item.text);
      }
    }
  } else if (table.values) {
    writer.WriteLeafRow(u"");  // one unlabelled row stands in for the side
  }
  for (std::size_t i = 0; i < 3; ++i) writer.WriteHeaderItem(table.footer[i]);
  // The last footer shares its line with the closing break, and then the table delimiter gets a
  // line of its own.
  writer.WriteAnnotation(table.footer[3]);
  out += kLineBreak;
  out += settings.table_delimiter;
  out += kLineBreak;
}

}  // namespace tabulyx::text
