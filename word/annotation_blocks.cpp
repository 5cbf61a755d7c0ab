// The annotation blocks written before and after a table: the title line
// as a plain paragraph, then the left, centre and right annotations side by
// side in a borderless table of one row.
#include "platform/com/bstr.h"
#include "tables_xml/xml_walk.h"
#include "word/bookmark_places.h"
#include "word/word_table.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

xml::Node Annotation(xml::Node table, const std::string& position) {
  for (xml::Node list = FirstChildElement(table, "Annotations"); list; list = NextSiblingElement(list, "Annotations")) {
    for (xml::Node a = FirstChildElement(list, "Annotation"); a; a = NextSiblingElement(a, "Annotation")) {
      if (a.AttributeEquals("Position", position)) return a;
    }
  }
  return {};
}

// Only the end-of-cell mark once spaces are trimmed: nothing was written.
bool HoldsNothing(const wp::Cell& cell) {
  std::string text = cell.RangeText();
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1) == "\r\a";
}

}  // namespace

bool WordTable::WriteAnnotation(const std::string& position, wp::Cell* cell) {
  const xml::Node annotation = Annotation(table_, position);
  // A table without it: the block is kept as though it had been written.
  if (!annotation) return true;
  const std::optional<std::u16string> text = annotation.Attribute("Text");
  bool written = false;
  if (text && !text->empty()) {
    context_.version->InsertAnnotation(sel(), *text);
    written = true;
  }
  // Mark-up alone leaves the cell empty.
  if (cell) {
    sel().Select(cell->ContentSpan());
    if (HoldsNothing(*cell)) written = false;
  }
  return written;
}

void WordTable::WriteAnnotationBlock(const char* location) {
  const std::string l = location;

  // The title line: written into a cell, then made a plain paragraph.
  ReserveRoom(doc());
  wp::Table* title = nullptr;
  if (doc().AddTable(sel().range(), 1, 1, &title).ok()) {
    wp::Cell* cell = title->CellAt(1, 1);
    const std::string style = context_.styles->GetStyle("Annotation Title" + l);
    sel().Select(cell->ContentSpan());
    (void)sel().SetStyle(style);
    if (WriteAnnotation("Title" + l, cell)) {
      wp::Span converted;
      if (doc().ConvertRowToText(title, 1, '\t', &converted).ok()) {
        sel().Select(converted);
        sel().EndKey(wp::Unit::Line, wp::Movement::Extend);
        (void)sel().SetStyle(style);
      }
    } else {
      doc().DeleteTable(title);
      (void)sel().TypeBackspace();
    }
  }

  // The side line.
  ReserveRoom(doc(), l == "Footer" ? 2 : 1);
  wp::Table* line = nullptr;
  if (!doc().AddTable(sel().range(), 1, 3, &line).ok()) return;
  for (auto& border : line->borders) border = wp::Border{wp::LineStyle::None};
  bool any = false;
  const char* positions[] = {"Left", "Center", "Right"};
  for (int i = 0; i < 3; ++i) {
    wp::Cell* cell = line->CellAt(1, i + 1);
    if (!cell) continue;
    sel().Select(cell->ContentSpan());
    (void)sel().SetStyle(context_.styles->GetStyle(std::string("Annotation ") + positions[i] + l));
    if (WriteAnnotation(positions[i] + l, cell)) any = true;
  }
  if (!any) doc().DeleteTable(line);
}

}  // namespace tabulyx::word
