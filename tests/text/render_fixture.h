// Test support for the text renderer: small documents, rendering into a test folder, reading back.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/script/script_error.h"
#include "tests/support/temp_dir.h"
#include "text/text_renderer.h"

namespace tabulyx::text::testing {

using tabulyx::testing::ReadBytes;

// An element of a test variable.
struct Elem {
  std::string name;
  std::optional<std::string> label;  // nullopt: no Label attribute
  std::string extra = "";            // further attributes, written as they are
  std::string heading_extra = "";    // attributes of its element headings
};

// An element whose label equals its name, with further attributes.
Elem E(std::string name, std::string extra = "");

// A variable (axis) of a test table. Every variable in `nested` sits under
// each of its elements; element headings are written for the elements that
// are shown or have values, once per section.
struct Variable {
  std::string name;
  std::optional<std::string> label;
  std::vector<Elem> elements = {};
  std::vector<Variable> nested = {};
  // The Axis element, with its headings repeated for `sections` sections.
  std::string Xml(std::size_t sections = 1) const;
};

// A root axis ("Side" or "Top") holding the variables side by side.
std::string RootAxisXml(const std::string& name, const std::vector<Variable>& variables);

// The values of one row: c1, c2, ... in order.
std::string Cells(const std::vector<std::string>& values);

struct TestTable {
  std::string name = "T1";
  std::string attributes = R"(IsPopulated="true")";
  std::optional<std::vector<Variable>> side;
  std::optional<std::vector<Variable>> top;
  std::size_t cell_items = 1;
  std::vector<std::string> rows;  // attribute text of each row, e.g. Cells({...})
  // Text of TitleHeader .. RightFooter in enumeration order.
  std::vector<std::string> annotations = std::vector<std::string>(8);
  std::optional<std::string> annotations_xml;  // replaces the generated Annotations
  std::string Xml() const;
};

// Age (Young, Old) by Gender (Male, Female), without rows.
TestTable AgeByGender();

// A Tables XML document; `document_attributes` go on the root element.
std::string TablesXml(const std::vector<TestTable>& tables, const std::string& document_attributes = "",
                      const std::string& dataset_description = "");

// One setting of the Properties XML.
struct Setting {
  std::string name;
  std::string type;
  std::string value;
};

// The text exporter's Properties XML: the worked example's settings (comma
// fields, form feed tables, labels and annotations on) with OverwriteOutput
// on, as the export flow hands them over, and with
// `changes` applied by name and the names in `omitted` left out.
std::string PropertiesXml(const std::string& destination, const std::vector<Setting>& changes = {},
                          const std::vector<std::string>& omitted = {});

// UTF-8 text as UTF-16LE bytes behind a byte-order mark.
std::string Utf16LeFile(const std::string& utf8);

// The whole text of a file example in the shared examples folder.
std::string ReadExample(const std::string& name);

class RenderTest : public ::testing::Test {
 protected:
  RenderTest();

  // A path in this test's own folder.
  std::string PathFor(const std::string& file_name) const { return dir_.File(file_name); }
  // The destination the default properties name.
  std::string Destination() const { return PathFor("report.csv"); }

  // Renders with PropertiesXml(Destination(), changes); fails the test on an
  // error and returns the written bytes.
  std::string RenderBytes(const std::string& tables_xml, const std::vector<Setting>& changes = {});
  // Renders and returns the file's lines (UTF-8, BOM checked, split at CRLF).
  std::vector<std::string> RenderLines(const std::string& tables_xml, const std::vector<Setting>& changes = {});
  // The lines after the four prologue lines.
  std::vector<std::string> RenderTableLines(const std::string& tables_xml,
                                            const std::vector<Setting>& changes = {});
  // Renders expecting a failure and returns it; fails the test otherwise,
  // and when the destination changed.
  script::ScriptError RenderError(const std::string& tables_xml, const std::string& properties_xml);
  script::ScriptError RenderError(const std::string& tables_xml, const std::vector<Setting>& changes = {});

  TextRendererServices services_;
  std::vector<std::u16string> launched_;
  std::vector<std::u16string> messages_;

 private:
  tabulyx::testing::TempDir dir_;
};

// The file's lines: BOM checked, UTF-16LE decoded, split at CRLF.
std::vector<std::string> FileLines(const std::string& bytes);

// Description of a script error as UTF-8, for matchers.
std::string DescriptionOf(const script::ScriptError& error);
std::string SourceOf(const script::ScriptError& error);

}  // namespace tabulyx::text::testing
