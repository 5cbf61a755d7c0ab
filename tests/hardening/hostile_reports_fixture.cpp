/*
 * Builds Tables XML text by plain string concatenation, with no escaping, so labels and prologs
 * land in the XML exactly as given. Table joins a side and a top root axis, each wrapping one
 * variable from Variable, then the annotations and a Values layer. Report wraps the tables in a
 * Document. NestedTable reuses the top axis and annotation helpers but hand-builds a chain of side
 * variables.
 */
#include "tests/hardening/hostile_reports_fixture.h"

namespace tabulyx::testing {
namespace {

// Element names run e0, e1 and so on; only element 0 takes first_label, the rest are labelled by
// their own name, and each element gets a matching heading.
std::string Variable(const std::string& name, const std::string& label, int elements, const std::string& first_label) {
  std::string axis = "<Axis Name=\"" + name + "\" Label=\"" + label + "\"><Elements>";
  std::string headings = "<ElementHeadings>";
  for (int i = 0; i < elements; ++i) {
    const std::string element = "e" + std::to_string(i);
    axis += "<Element Name=\"" + element + "\" Label=\"" + (i == 0 ? first_label : element) + "\"/>";
    headings += "<Heading Name=\"" + element + "\"/>";
  }
  return axis + "</Elements>" + headings + "</ElementHeadings></Axis>";
}

// The heading is side plus "var", so it names the variable passed in only when that variable is
// called Sidevar or Topvar, as Table does.
std::string RootAxis(const std::string& side, const std::string& variable) {
  return "<Axis Name=\"" + side + "\"><AxisHeadings><Heading Name=\"" + side + "var\"/></AxisHeadings><SubAxes>" +
         variable + "</SubAxes></Axis>";
}

std::string Annotations(const std::string& title) {
  static const char* positions[] = {"TitleHeader", "LeftHeader",   "CenterHeader", "RightHeader",
                                    "TitleFooter", "LeftFooter", "CenterFooter", "RightFooter"};
  std::string out = "<Annotations>";
  for (const char* p : positions)
    out += std::string("<Annotation Position=\"") + p + "\" Text=\"" + (p == positions[0] ? title : "") + "\"/>";
  return out + "</Annotations>";
}

std::string Values(int side, int top) {
  std::string out = "<CellValues><Layer>";
  for (int r = 0; r < side; ++r) {
    out += "<row name=\"r" + std::to_string(r) + "\"";
    // Columns are numbered from c1 and each cell holds r + c: for side 2 and top 2 the second row
    // is r1 with c1="1" and c2="2".
    for (int c = 0; c < top; ++c) out += " c" + std::to_string(c + 1) + "=\"" + std::to_string(r + c) + "\"";
    out += "/>";
  }
  return out + "</Layer></CellValues>";
}

}  // namespace

std::vector<std::string> TablesOnly(const Format& format, std::vector<std::string> more) {
  // An empty tables_only, as for csv, adds nothing.
  if (*format.tables_only) more.insert(more.begin(), {"--set", format.tables_only});
  return more;
}

std::string Report(const std::string& tables, const std::string& prolog) {
  return prolog + "<Document LocaleId=\"1033\"><DataSet Description=\"Survey\"/><Tables>" + tables +
         "</Tables></Document>";
}

std::string Table(const std::string& name, int side, int top, const std::string& label) {
  return "<Table Name=\"" + name + "\" Description=\"" + name + "\" IsPopulated=\"true\"><Axes>" +
         RootAxis("Side", Variable("Sidevar", "Rows", side, label)) +
         RootAxis("Top", Variable("Topvar", "Columns", top, "e0")) +
         "</Axes><CellItems><CellItem Type=\"Count\"/></CellItems>" + Annotations(label) + Values(side, top) +
         "</Table>";
}

std::string NestedTable(int depth) {
  // Each level: a variable with one element, whose nested variable is named
  // by the level's axis heading.
  std::string open, close;
  for (int level = 0; level < depth; ++level) {
    const std::string name = "v" + std::to_string(level);
    open += "<Axis Name=\"" + name + "\"><Elements><Element Name=\"e\" Label=\"e\"/></Elements>"
            "<ElementHeadings><Heading Name=\"e\"/></ElementHeadings>";
    if (level + 1 < depth)
      open += "<AxisHeadings><Heading Name=\"v" + std::to_string(level + 1) + "\"/></AxisHeadings><SubAxes>";
    // Closings are prepended so they nest in reverse; for depth 2, close becomes
    // </Axis></SubAxes></Axis>, the inner axis closing first.
    close = (level + 1 < depth ? "</SubAxes></Axis>" : "</Axis>") + close;
  }
  return "<Table Name=\"Deep\" IsPopulated=\"true\"><Axes><Axis Name=\"Side\"><AxisHeadings><Heading Name=\"v0\"/>"
         "</AxisHeadings><SubAxes>" +
         open + close + "</SubAxes></Axis>" + RootAxis("Top", Variable("Topvar", "Columns", 1, "e0")) +
         "</Axes><CellItems><CellItem Type=\"Count\"/></CellItems>" + Annotations("Deep") + Values(1, 1) +
         "</Table>";
}

}  // namespace tabulyx::testing
