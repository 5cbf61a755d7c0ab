// Report building, rendering with the journal on, and reading the journal.
#include "tests/html/charts/chart_report_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "html/charts/chart_writer.h"
#include "html/grid_writer.h"
#include "html/html_renderer.h"
#include "platform/com/bstr.h"

namespace tabulyx::testing {
namespace {

// Counts the leaf positions of a variable. An element adds 1 when nothing is nested under it, and
// otherwise adds the leaves of each nested variable: G with two elements and H with two nested
// gives 2 × 2 = 4.
int Leaves(const VariableDef& v) {
  int n = 0;
  for (size_t i = 0; i < v.elements.size(); ++i) {
    if (v.nested.empty()) {
      ++n;
    } else {
      for (const auto& nested : v.nested) n += Leaves(nested);
    }
  }
  return n;
}

// The root variables are concatenated along the axis, so their leaves add up.
int Leaves(const std::vector<VariableDef>& roots) {
  int n = 0;
  for (const auto& v : roots) n += Leaves(v);
  return n;
}

// The axis of `v` with its element headings repeated for `sections`
// sections (one per element instance it is nested under).
void AppendAxis(std::string& xml, const VariableDef& v, size_t sections) {
  // The elements are listed once, but nested axes receive instances = sections × elements as their
  // own section count. For G with two elements in one section, H gets two sections and writes four
  // element headings.
  xml += "<Axis Name=\"" + v.name + "\" Label=\"" + v.name + " label\"><Elements>";
  for (const auto& e : v.elements)
    xml += "<Element Name=\"" + e.name + "\" Label=\"" + e.name + " label\" Type=\"" + e.type + "\" " + e.extra + "/>";
  xml += "</Elements>";
  const size_t instances = sections * v.elements.size();
  if (!v.nested.empty()) {
    xml += "<SubAxes>";
    for (const auto& nested : v.nested) AppendAxis(xml, nested, instances);
    xml += "</SubAxes><AxisHeadings>";
    for (size_t g = 0; g < instances; ++g) {
      for (const auto& nested : v.nested) xml += "<Heading Name=\"" + nested.name + "\"/>";
    }
    xml += "</AxisHeadings>";
  }
  xml += "<ElementHeadings>";
  for (size_t p = 0; p < sections; ++p) {
    for (const auto& e : v.elements)
      xml += "<Heading Name=\"" + e.name + "\"" + (e.single_value ? " IsSingleValue=\"true\"" : "") + "/>";
  }
  xml += "</ElementHeadings></Axis>";
}

// An empty axis writes nothing at all, and TablesXml then treats that side as a single position.
void AppendRoot(std::string& xml, const char* name, const std::vector<VariableDef>& roots) {
  if (roots.empty()) return;
  xml += std::string("<Axis Name=\"") + name + "\"><AxisHeadings>";
  for (const auto& v : roots) xml += "<Heading Name=\"" + v.name + "\"/>";
  xml += "</AxisHeadings><SubAxes>";
  for (const auto& v : roots) AppendAxis(xml, v, 1);
  xml += "</SubAxes></Axis>";
}

// For r = 1, t = 1 and j = 1 this gives "111"; the tests read side, top and item back from such
// values.
std::string DefaultValue(int r, int t, int j) { return std::to_string(r * 100 + t * 10 + j); }

// ---- a small JSON reader for the journal ----

struct Json {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  // A named member of its own type: a pair of a still incomplete Json is
  // refused by clang's checks of std::pair.
  struct Member;
  std::vector<Member> members;

  const Json& operator[](const std::string& key) const;
};

struct Json::Member {
  std::string key;
  Json value;
};

// A missing key returns a shared null Json, so chained lookups such as j["legend"]["shown"] on an
// absent legend yield false or 0 instead of failing. When a key appears twice, the first match
// wins.
const Json& Json::operator[](const std::string& key) const {
  static const Json null;
  for (const auto& [k, v] : members) {
    if (k == key) return v;
  }
  return null;
}

// A recursive-descent reader over one journal line. It holds the text by reference, so the string
// must outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : s_(text) {}
  Json Read() {
    Skip();
    Json j;
    // at() throws std::out_of_range when the input is empty or already used up.
    const char c = s_.at(i_);
    if (c == '{') {
      j.kind = Json::kObject;
      ++i_;
      Skip();
      if (s_[i_] == '}') { ++i_; return j; }
      for (;;) {
        Skip();
        std::string key = ReadString();
        Skip();
        Expect(':');
        // The key is read before the recursive Read of the value, so members keep their order in
        // the line.
        j.members.push_back({std::move(key), Read()});
        Skip();
        if (s_[i_] == ',') { ++i_; continue; }
        Expect('}');
        return j;
      }
    }
    if (c == '[') {
      j.kind = Json::kArray;
      ++i_;
      Skip();
      if (s_[i_] == ']') { ++i_; return j; }
      for (;;) {
        j.items.push_back(Read());
        Skip();
        if (s_[i_] == ',') { ++i_; continue; }
        Expect(']');
        return j;
      }
    }
    if (c == '"') {
      j.kind = Json::kString;
      j.text = ReadString();
      return j;
    }
    // Literals are matched by their leading characters, and anything else is parsed as a number.
    if (s_.compare(i_, 4, "null") == 0) { i_ += 4; return j; }
    if (s_.compare(i_, 4, "true") == 0) { i_ += 4; j.kind = Json::kBool; j.boolean = true; return j; }
    if (s_.compare(i_, 5, "false") == 0) { i_ += 5; j.kind = Json::kBool; return j; }
    j.kind = Json::kNumber;
    size_t used = 0;
    // std::stod reads as much of a number as it can and throws std::invalid_argument when nothing
    // fits.
    j.number = std::stod(s_.substr(i_), &used);
    i_ += used;
    return j;
  }

 private:
  void Skip() { while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_; }
  void Expect(char c) {
    if (s_.at(i_) != c) throw std::runtime_error(std::string("JSON: expected ") + c);
    ++i_;
  }
  std::string ReadString() {
    Expect('"');
    std::u16string out;
    for (;;) {
      char c = s_.at(i_++);
      if (c == '"') break;
      if (c != '\\') {
        // UTF-8 passes through: collect bytes and widen at the end.
        std::string bytes(1, c);
        while (i_ < s_.size() && (static_cast<unsigned char>(s_[i_]) & 0xC0) == 0x80) bytes += s_[i_++];
        out += com::Widen(bytes);
        continue;
      }
      c = s_.at(i_++);
      switch (c) {
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'u': out += static_cast<char16_t>(std::stoi(s_.substr(i_, 4), nullptr, 16)); i_ += 4; break;
        default: out += static_cast<char16_t>(c); break;
      }
    }
    return com::Narrow(out);
  }

  const std::string& s_;
  size_t i_ = 0;
};

// A null or non-number value gives nullopt. This keeps chart minimum, maximum and missing values
// empty rather than 0.
std::optional<double> Number(const Json& j) {
  if (j.kind != Json::kNumber) return std::nullopt;
  return j.number;
}

}  // namespace

// Numbering starts at 1, and each element keeps the default type, Category.
std::vector<ElementDef> Categories(const std::string& prefix, int n) {
  std::vector<ElementDef> list;
  for (int i = 1; i <= n; ++i) list.push_back({prefix + std::to_string(i)});
  return list;
}

// There is one row per side leaf and one column per top leaf, with 1 for a missing axis.
// Attributes are numbered k*c + j + 1: with two cell items, column 1 and item 0 give c3.
std::string TablesXml(const std::vector<TableDef>& tables, int locale_id) {
  std::string xml = "<Document LocaleId=\"" + std::to_string(locale_id) +
                    "\"><DataSet Description=\"Chart tests\"/><Tables>";
  for (const TableDef& t : tables) {
    xml += "<Table Name=\"" + t.name + "\" Description=\"" + t.description + "\" Base=\"100\" IsPopulated=\"true\">";
    xml += "<Axes>";
    AppendRoot(xml, "Side", t.side);
    AppendRoot(xml, "Top", t.top);
    xml += "</Axes><CellItems>";
    for (const auto& item : t.cell_items) xml += "<CellItem Type=\"" + item + "\" Decimals=\"1\"/>";
    xml += "</CellItems><CellValues><Layer>";
    const int rows = t.side.empty() ? 1 : Leaves(t.side);
    const int columns = t.top.empty() ? 1 : Leaves(t.top);
    const int k = static_cast<int>(t.cell_items.size());
    // Tables without their own value function get the packed r*100 + t*10 + j default.
    auto value = t.value ? t.value : &DefaultValue;
    for (int r = 0; r < rows; ++r) {
      xml += "<row name=\"r" + std::to_string(r) + "\"";
      for (int c = 0; c < columns; ++c) {
        for (int j = 0; j < k; ++j)
          xml += " c" + std::to_string(k * c + j + 1) + "=\"" + value(r, c, j) + "\"";
      }
      xml += "/>";
    }
    xml += "</Layer></CellValues>";
    // Properties are inserted verbatim as XML.
    if (!t.properties.empty()) xml += "<Properties>" + t.properties + "</Properties>";
    xml += "</Table>";
  }
  return xml + "</Tables></Document>";
}

// The journal path goes into the process environment, with overwrite on, where the chart component
// looks for it; the destructor unsets it again.
ChartRender::ChartRender() : journal_(dir_.File("journal.jsonl")) {
  ::setenv("TABULYX_CHART_JOURNAL", journal_.c_str(), 1);
  settings_.destination = dir_.WFile("report.htm");
  settings_.indent_output = false;
  settings_.embed_css = false;  // no sheet resources here
}

ChartRender::~ChartRender() { ::unsetenv("TABULYX_CHART_JOURNAL"); }

html::HtmlStatus ChartRender::Render(const std::string& tables_xml) {
  // Removing the old journal first means Charts reads only the lines of this render.
  std::remove(journal_.c_str());
  html::RendererServices services;
  // Document strings come from ChartTestString, grids from WriteTableGrid, and charts go through
  // WriteCharts using the same strings.
  services.document_string = [](std::uint32_t id, std::int32_t) { return ChartTestString(id); };
  services.write_grid = &html::WriteTableGrid;
  services.write_charts = [](const document::Document& doc, const document::Table& table, html::PageWriter& w,
                             const html::PictureFolder& pictures) {
    return html::WriteCharts(doc, table, w, pictures, &ChartTestString);
  };
  html::HtmlRenderer renderer(services);
  renderer.settings() = settings_;
  // The renderer writes the page text into page_ through the PageTarget, so the text is cleared
  // first.
  page_.clear();
  return renderer.Render(com::Widen(tables_xml), html::PageTarget{u"", &page_});
}

// Reads one JSON object per journal line. The file keeps only what follows its last '/', and any
// absent field falls back to empty, 0 or false through the null Json.
std::vector<DrawnChart> ChartRender::Charts() const {
  std::vector<DrawnChart> charts;
  std::ifstream in(journal_);
  std::string line;
  while (std::getline(in, line)) {
    const Json j = JsonReader(line).Read();
    DrawnChart c;
    c.file = j["file"].text.substr(j["file"].text.rfind('/') + 1);
    c.width = static_cast<int>(j["width"].number);
    c.height = static_cast<int>(j["height"].number);
    c.type = static_cast<int>(j["type"].number);
    c.title = j["title"].text;
    c.category_axis_title = j["category_axis_title"].text;
    c.value_axis_title = j["value_axis_title"].text;
    c.number_format = j["number_format"].text;
    c.minimum = Number(j["minimum"]);
    c.maximum = Number(j["maximum"]);
    c.legend_shown = j["legend"]["shown"].boolean;
    c.legend_position = static_cast<int>(j["legend"]["position"].number);
    for (const Json& s : j["series"].items) {
      DrawnSeries series;
      series.name = s["name"].text;
      for (const Json& category : s["categories"].items) series.categories.push_back(category.text);
      for (const Json& value : s["values"].items) series.values.push_back(Number(value));
      c.series.push_back(std::move(series));
    }
    charts.push_back(std::move(c));
  }
  return charts;
}

// Ids outside 104–107 give "S" followed by the id, so 200 gives "S200".
std::u16string ChartTestString(std::uint32_t id) {
  switch (id) {
    case 104: return u"no category chart";
    case 105: return u"no special chart";
    case 106: return u"variable '%s' chart %s: none";
    case 107: return u"Frequency";
    default: return u"S" + com::Widen(std::to_string(id));
  }
}

}  // namespace tabulyx::testing
