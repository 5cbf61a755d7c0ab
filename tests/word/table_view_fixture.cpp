/*
 * Reads a saved document's XML back into plain values a test can compare: its top-level tables,
 * its style names and its bookmark names. Tables walks each body table row by row and cell by
 * cell, filling a CellView from the cell's properties and its direct paragraphs. It calls
 * StyleNames once per call so that paragraph style ids can be shown as style names. Texts and
 * BookmarkNames are small projections for short expectations.
 */
#include "tests/word/table_view_fixture.h"

#include "platform/com/bstr.h"

namespace tabulyx::testing {
namespace {

using office::wordprocessing::testing::LocalPath;
using office::wordprocessing::testing::WordAttribute;

// Joins every w:t under the paragraph in document order, so text split across runs comes back
// whole.
std::string ParagraphText(const xml::Node& p) {
  std::string text;
  for (xml::Node t : p.SelectNodes(LocalPath(".//w:t"))) text += t.TextUtf8();
  return text;
}

}  // namespace

// If the styles part does not load, the map is empty and Tables then reports raw style ids. A
// style without w:name maps to "", and a repeated styleId keeps the last one read.
std::map<std::string, std::string> StyleNames(const office::wordprocessing::testing::SavedDocx& saved) {
  std::map<std::string, std::string> names;
  xml::Document styles;
  if (!styles.LoadUtf8(saved.Part("/word/styles.xml"))) return names;
  for (xml::Node style : styles.SelectNodes(LocalPath("/w:styles/w:style"))) {
    const xml::Node name = style.SelectSingleNode(LocalPath("w:name"));
    names[WordAttribute(style, "styleId")] = name ? WordAttribute(name, "val") : "";
  }
  return names;
}

std::vector<TableView> Tables(const office::wordprocessing::testing::SavedDocx& saved) {
  const std::map<std::string, std::string> names = StyleNames(saved);
  std::vector<TableView> tables;
  // Only tables that are direct children of the body are read, and each cell reads only its direct
  // w:p children, so a nested table appears neither as a table nor in a cell's text.
  for (xml::Node tbl : saved.Select("/w:document/w:body/w:tbl")) {
    TableView table;
    for (xml::Node tr : tbl.SelectNodes(LocalPath("w:tr"))) {
      RowView row;
      for (xml::Node tc : tr.SelectNodes(LocalPath("w:tc"))) {
        CellView cell;
        if (xml::Node span = tc.SelectSingleNode(LocalPath("w:tcPr/w:gridSpan"))) cell.span = std::stoi(WordAttribute(span, "val"));
        // Any vMerge whose val is not "restart", including one with no val at all, is recorded as
        // "continue".
        if (xml::Node merge = tc.SelectSingleNode(LocalPath("w:tcPr/w:vMerge")))
          cell.merge = WordAttribute(merge, "val") == "restart" ? "restart" : "continue";
        if (xml::Node direction = tc.SelectSingleNode(LocalPath("w:tcPr/w:textDirection")))
          cell.direction = WordAttribute(direction, "val");
        // This takes the first match in document order, which is the first paragraph that has an
        // indent.
        if (xml::Node ind = tc.SelectSingleNode(LocalPath("w:p/w:pPr/w:ind"))) cell.indent = WordAttribute(ind, "leftChars");
        // This is true if any run at any depth has a w:i element, whatever that element's val
        // says.
        cell.italic = static_cast<bool>(tc.SelectSingleNode(LocalPath(".//w:r/w:rPr/w:i")));
        bool first = true;
        for (xml::Node p : tc.SelectNodes(LocalPath("w:p"))) {
          // A separator goes before every paragraph but the first, so the paragraphs "A", "" and
          // "B" give "A||B".
          if (!first) cell.text += "|";
          first = false;
          cell.text += ParagraphText(p);
          const xml::Node style = p.SelectSingleNode(LocalPath("w:pPr/w:pStyle"));
          const std::string id = style ? WordAttribute(style, "val") : "";
          const auto found = names.find(id);
          // An id the map lacks, for example when the styles part failed to load, is kept as the
          // raw id.
          cell.styles.push_back(found == names.end() ? id : found->second);
        }
        row.push_back(std::move(cell));
      }
      table.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

std::vector<std::string> Texts(const RowView& row) {
  std::vector<std::string> texts;
  for (const CellView& cell : row) texts.push_back(cell.text);
  return texts;
}

std::vector<std::string> BookmarkNames(const office::wordprocessing::testing::SavedDocx& saved) {
  std::vector<std::string> names;
  for (xml::Node b : saved.Select("//w:bookmarkStart")) names.push_back(WordAttribute(b, "name"));
  return names;
}

}  // namespace tabulyx::testing
