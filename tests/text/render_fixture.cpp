// Test support for the text renderer: documents, rendering, reading back.
#include "tests/text/render_fixture.h"

#include <algorithm>

#include "platform/com/bstr.h"

namespace tabulyx::text::testing {
namespace {

// Builds " name=\"value\"" with a leading space. Ampersands, less-than signs and double quotes are
// escaped, so labels such as a "b" survive as attribute text.
std::string Attr(const std::string& name, const std::string& value) {
  std::string out = " " + name + "=\"";
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// False only when extra holds both ShownOnTable="false" and HasCellValues="false". Such an element
// gets no element heading, and nested variables are not repeated under it.
bool HasHeading(const Elem& e) {
  return e.extra.find(R"(ShownOnTable="false")") == std::string::npos ||
         e.extra.find(R"(HasCellValues="false")") == std::string::npos;
}

// The order is header then footer, matching the eight entries of TestTable::annotations.
constexpr const char* kPositions[8] = {"TitleHeader", "LeftHeader", "CenterHeader", "RightHeader",
                                       "TitleFooter", "LeftFooter", "CenterFooter", "RightFooter"};

}  // namespace

// The label copies the name, and the heading extras are empty.
Elem E(std::string name, std::string extra) {
  std::string label = name;
  return Elem{std::move(name), std::move(label), std::move(extra), ""};
}

// sections is how many parent headings this variable is nested under. Its element headings repeat
// once per section, and each nested variable is written with sections × headed elements. Example:
// gender with Male and Female at the root nests age with 2 sections, so the AxisHeadings hold
// "age" twice and age lists Young, Old, Young, Old.
std::string Variable::Xml(std::size_t sections) const {
  std::vector<const Elem*> headed;
  for (const Elem& e : elements) {
    if (HasHeading(e)) headed.push_back(&e);
  }
  std::string xml = "<Axis" + Attr("Name", name) + (label ? Attr("Label", *label) : "") + ">";
  if (!nested.empty()) {
    xml += "<AxisHeadings>";
    for (std::size_t s = 0; s < sections * headed.size(); ++s) {
      for (const Variable& v : nested) xml += "<Heading" + Attr("Name", v.name) + "/>";
    }
    xml += "</AxisHeadings><SubAxes>";
    for (const Variable& v : nested) xml += v.Xml(sections * headed.size());
    xml += "</SubAxes>";
  }
  xml += "<Elements>";
  for (const Elem& e : elements) {
    // extra is inserted raw, so it can carry attributes such as ShownOnTable or HasCellValues.
    xml += "<Element" + Attr("Name", e.name) + (e.label ? Attr("Label", *e.label) : "") + " " + e.extra + "/>";
  }
  xml += "</Elements><ElementHeadings>";
  for (std::size_t s = 0; s < sections; ++s) {
    // heading_extra is inserted raw, for attributes such as HeadingId.
    for (const Elem* e : headed) xml += "<Heading" + Attr("Name", e->name) + " " + e->heading_extra + "/>";
  }
  return xml + "</ElementHeadings></Axis>";
}

// One axis heading per root variable, then each variable's own axis in the same order.
std::string RootAxisXml(const std::string& name, const std::vector<Variable>& variables) {
  std::string xml = "<Axis" + Attr("Name", name) + "><AxisHeadings>";
  for (const Variable& v : variables) xml += "<Heading" + Attr("Name", v.name) + "/>";
  xml += "</AxisHeadings><SubAxes>";
  for (const Variable& v : variables) xml += v.Xml();
  return xml + "</SubAxes></Axis>";
}

// Attributes are numbered from 1 in order. Example: {"a", "b"} gives c1="a" c2="b".
std::string Cells(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += Attr("c" + std::to_string(i + 1), values[i]);
  return out;
}

// The side axis comes before the top axis, and a missing axis is simply left out. annotations_xml,
// when set even to "", replaces the generated Annotations block. Rows are named r0, r1 and so on
// in order.
std::string TestTable::Xml() const {
  std::string xml = "<Table" + Attr("Name", name) + " " + attributes + "><Axes>";
  if (side) xml += RootAxisXml("Side", *side);
  if (top) xml += RootAxisXml("Top", *top);
  xml += "</Axes><CellItems>";
  for (std::size_t i = 0; i < cell_items; ++i) xml += R"(<CellItem Type="Count"/>)";
  xml += "</CellItems>";
  if (annotations_xml) {
    xml += *annotations_xml;
  } else {
    xml += "<Annotations>";
    for (std::size_t i = 0; i < 8; ++i) {
      xml += "<Annotation" + Attr("Position", kPositions[i]) + Attr("Text", annotations[i]) + "/>";
    }
    xml += "</Annotations>";
  }
  xml += "<CellValues><Layer>";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    xml += "<row" + Attr("name", "r" + std::to_string(i)) + " " + rows[i] + "/>";
  }
  return xml + "</Layer></CellValues></Table>";
}

TestTable AgeByGender() {
  TestTable table;
  table.side = {{"age", "Age", {E("Young"), E("Old")}}};
  table.top = {{"gender", "Gender", {E("Male"), E("Female")}}};
  return table;
}

std::string TablesXml(const std::vector<TestTable>& tables, const std::string& document_attributes,
                      const std::string& dataset_description) {
  std::string xml = "<Document " + document_attributes + ">";
  // The DataSet element is written only for a non-empty description. document_attributes goes in
  // raw.
  if (!dataset_description.empty()) xml += "<DataSet" + Attr("Description", dataset_description) + "/>";
  xml += "<Tables>";
  for (const TestTable& t : tables) xml += t.Xml();
  return xml + "</Tables></Document>";
}

// Starts from a complete default set, applies changes by name, then leaves out the omitted names.
// A change naming no setting has no effect, and values are written unescaped inside CDATA.
std::string PropertiesXml(const std::string& destination, const std::vector<Setting>& changes,
                          const std::vector<std::string>& omitted) {
  std::vector<Setting> settings = {
      {"Destination", "8", destination},     {"DisplayAnnotations", "11", "-1"},
      {"FieldDelimiter", "3", "44"},         {"Interactive", "11", "0"},
      {"LaunchApplication", "11", "0"},      {"OverwriteOutput", "11", "-1"},
      {"ShowHelp", "11", "0"},               {"TableDelimiter", "3", "12"},
      {"UseElementLabels", "11", "-1"},      {"UseVariableLabels", "11", "-1"},
  };
  for (const Setting& change : changes) {
    for (Setting& s : settings) {
      if (s.name == change.name) {
        // An empty type keeps the default type, so callers can change just the value.
        if (!change.type.empty()) s.type = change.type;
        s.value = change.value;
      }
    }
  }
  std::string xml = "<properties>";
  for (const Setting& s : settings) {
    if (std::find(omitted.begin(), omitted.end(), s.name) != omitted.end()) continue;
    xml += "<property><name>" + s.name + "</name><type>" + s.type + "</type><value><![CDATA[" + s.value +
           "]]></value></property>";
  }
  return xml + "</properties>";
}

// Writes a UTF-16LE byte-order mark, then each code unit low byte first.
std::string Utf16LeFile(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : com::Widen(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string ReadExample(const std::string& name) {
  return ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name);
}

// Reads the bytes as UTF-16LE after the byte-order mark, dropping a trailing odd byte. It returns
// the lines split at CRLF. Example: "a\r\n\f\r\n" gives {"a", "\f"}. Text after the last CRLF is
// reported, not returned.
std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) {
    ADD_FAILURE() << "the file does not start with the UTF-16LE byte-order mark";
    return lines;
  }
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  const std::string utf8 = com::Narrow(text);
  std::size_t start = 0;
  for (std::size_t end; (end = utf8.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(utf8.substr(start, end - start));
  }
  // start equals the size only when the text is empty or ends with CRLF.
  EXPECT_EQ(start, utf8.size()) << "the file does not end with a line break";
  return lines;
}

std::string DescriptionOf(const script::ScriptError& error) { return com::Narrow(error.description()); }
std::string SourceOf(const script::ScriptError& error) { return com::Narrow(error.source()); }

// The launch service records the path and reports success, and messages are recorded, so no
// application or dialog is opened.
RenderTest::RenderTest() {
  services_.launch = [this](const std::u16string& path) {
    launched_.push_back(path);
    return true;
  };
  services_.show_message = [this](const std::u16string& text) { messages_.push_back(text); };
}

// A thrown error becomes a test failure and empty bytes. FileLines then also reports the missing
// byte-order mark.
std::string RenderTest::RenderBytes(const std::string& tables_xml, const std::vector<Setting>& changes) {
  try {
    RenderText(com::Widen(tables_xml), com::Widen(PropertiesXml(Destination(), changes)), false, services_);
  } catch (const script::ScriptError& e) {
    ADD_FAILURE() << "render failed: " << SourceOf(e) << " / " << DescriptionOf(e);
    return {};
  }
  return ReadBytes(Destination());
}

std::vector<std::string> RenderTest::RenderLines(const std::string& tables_xml,
                                                 const std::vector<Setting>& changes) {
  return FileLines(RenderBytes(tables_xml, changes));
}

std::vector<std::string> RenderTest::RenderTableLines(const std::string& tables_xml,
                                                      const std::vector<Setting>& changes) {
  std::vector<std::string> lines = RenderLines(tables_xml, changes);
  if (lines.size() < 4) {
    ADD_FAILURE() << "no prologue";
    return {};
  }
  // Drops the 4-line prologue, so index 0 is the first table's first line.
  return std::vector<std::string>(lines.begin() + 4, lines.end());
}

// Snapshots the destination first, so a failure that wrote or changed the file is caught. A render
// that succeeds is a failure and returns an empty error with number 0.
script::ScriptError RenderTest::RenderError(const std::string& tables_xml, const std::string& properties_xml) {
  const std::string before = ReadBytes(Destination());
  try {
    RenderText(com::Widen(tables_xml), com::Widen(properties_xml), false, services_);
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(ReadBytes(Destination()), before) << "a failed render changed the destination";
    return e;
  }
  ADD_FAILURE() << "the render succeeded";
  return script::ScriptError(0, u"", u"");
}

// Builds the Properties XML from the default settings plus changes.
script::ScriptError RenderTest::RenderError(const std::string& tables_xml, const std::vector<Setting>& changes) {
  return RenderError(tables_xml, PropertiesXml(Destination(), changes));
}

}  // namespace tabulyx::text::testing
