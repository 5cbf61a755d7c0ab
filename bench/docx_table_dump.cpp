// Dumps the body of a Word document, for the peer writers to write again:
// one record a line, fields separated by tabs, texts with \\, \t, \n and \r
// escaped.
//   S name             a paragraph style the body uses (all come first)
//   P style text       a paragraph
//   B                  a paragraph holding a page break and no text
//   T columns          a table on a grid of that many columns; its rows follow
//   R                  a row
//   C span merge       a cell over `span` grid columns; merge is "-",
//                      "restart" or "continue" (a vertical merge)
//   Q style text       a paragraph of the cell
//   E                  the end of the table
// Styles are written by name, the default paragraph style as none;
// pictures, charts and fields leave only the text they show.
//   docx_table_dump IN.docx OUT.txt
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/dump_field.h"
#include "platform/com/bstr.h"
#include "platform/office/package/package_reader.h"
#include "platform/xml/dom.h"

using namespace tabulyx;

namespace {

bool Named(const xml::Node& node, const char* name) { return node.IsElementNamed(name); }

std::string Attr(const xml::Node& node, const char* name) {
  const auto value = node.Attribute(name);
  return value ? com::Narrow(*value) : std::string();
}

std::string Val(const xml::Node& node) { return Attr(node, "val"); }

xml::Node Child(const xml::Node& node, const char* name) {
  for (xml::Node c = node.FirstChild(); c; c = c.NextSibling())
    if (Named(c, name)) return c;
  return {};
}

class Dumper {
 public:
  explicit Dumper(std::map<std::string, std::string> names) : names_(std::move(names)) {}

  void Body(const xml::Node& body) {
    for (xml::Node block = body.FirstChild(); block; block = block.NextSibling()) {
      if (Named(block, "p")) Paragraph(block, "P");
      if (Named(block, "tbl")) Table(block);
    }
  }

  void Write(std::FILE* out) const {
    for (const std::string& style : used_) std::fprintf(out, "S\t%s\n", Escaped(style).c_str());
    std::fputs(lines_.c_str(), out);
  }

 private:
  // The text a paragraph shows, and whether it breaks the page.
  void Text(const xml::Node& node, std::string& text, bool& page_break) {
    for (xml::Node c = node.FirstChild(); c; c = c.NextSibling()) {
      if (!c.IsElement()) continue;
      if (Named(c, "t")) text += c.TextUtf8();
      else if (Named(c, "tab")) text += '\t';
      else if (Named(c, "br")) {
        if (Attr(c, "type") == "page") page_break = true;
        else text += '\n';
      } else if (Named(c, "drawing") || Named(c, "pPr") || Named(c, "rPr") || Named(c, "instrText")) {
        continue;
      } else {
        Text(c, text, page_break);
      }
    }
  }

  void Paragraph(const xml::Node& p, const char* record) {
    std::string style;
    if (xml::Node ppr = Child(p, "pPr"))
      if (xml::Node s = Child(ppr, "pStyle")) {
        const auto found = names_.find(Val(s));
        style = found == names_.end() ? Val(s) : found->second;
      }
    std::string text;
    bool page_break = false;
    Text(p, text, page_break);
    if (page_break && text.empty() && *record == 'P') {
      lines_ += "B\n";
      return;
    }
    if (!style.empty()) used_.insert(style);
    lines_ += std::string(record) + "\t" + Escaped(style) + "\t" + Escaped(text) + "\n";
  }

  void Table(const xml::Node& tbl) {
    size_t columns = 0;
    if (xml::Node grid = Child(tbl, "tblGrid"))
      for (xml::Node c = grid.FirstChild(); c; c = c.NextSibling()) columns += Named(c, "gridCol");
    lines_ += "T\t" + std::to_string(columns) + "\n";
    for (xml::Node tr = tbl.FirstChild(); tr; tr = tr.NextSibling()) {
      if (!Named(tr, "tr")) continue;
      lines_ += "R\n";
      for (xml::Node tc = tr.FirstChild(); tc; tc = tc.NextSibling()) {
        if (!Named(tc, "tc")) continue;
        std::string span = "1", merge = "-";
        if (xml::Node pr = Child(tc, "tcPr")) {
          if (xml::Node s = Child(pr, "gridSpan")) span = Val(s);
          if (xml::Node m = Child(pr, "vMerge")) merge = Val(m) == "restart" ? "restart" : "continue";
        }
        lines_ += "C\t" + span + "\t" + merge + "\n";
        for (xml::Node p = tc.FirstChild(); p; p = p.NextSibling())
          if (Named(p, "p")) Paragraph(p, "Q");
      }
    }
    lines_ += "E\n";
  }

  std::map<std::string, std::string> names_;
  std::set<std::string> used_;
  std::string lines_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: docx_table_dump IN.docx OUT.txt\n");
    return 2;
  }
  office::package::PackageReader reader;
  std::string main_part, styles_part;
  if (!reader.OpenFile(com::Widen(argv[1])).ok() || !reader.ReadPart("/word/document.xml", main_part).ok()) {
    std::fprintf(stderr, "%s: not a Word document\n", argv[1]);
    return 1;
  }
  std::map<std::string, std::string> names;
  xml::Document styles;
  if (reader.ReadPart("/word/styles.xml", styles_part).ok() && styles.LoadUtf8(styles_part)) {
    for (xml::Node style = styles.DocumentElement().FirstChild(); style; style = style.NextSibling()) {
      if (!Named(style, "style")) continue;
      const std::string id = Attr(style, "styleId");
      // A paragraph in the default style is the same with or without naming it.
      const bool default_paragraph = Attr(style, "type") == "paragraph" &&
                                     (Attr(style, "default") == "1" || Attr(style, "default") == "true");
      if (xml::Node name = Child(style, "name")) names[id] = default_paragraph ? "" : Val(name);
    }
  }
  xml::Document doc;
  if (!doc.LoadUtf8(main_part)) {
    std::fprintf(stderr, "%s: the main part is not XML\n", argv[1]);
    return 1;
  }
  Dumper dumper(std::move(names));
  dumper.Body(Child(doc.DocumentElement(), "body"));
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  dumper.Write(out);
  return std::fclose(out) == 0 ? 0 : 1;
}
