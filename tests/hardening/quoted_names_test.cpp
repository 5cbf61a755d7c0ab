// Names with quotes and apostrophes, which would end a string literal in an
// XPath expression built around them: variables and elements are still
// found by their exact names, and a setting's name never selects another
// setting.
#include <gtest/gtest.h>

#include <string>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/output_reading_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The outputs write an apostrophe as it is or as one of its references.
bool ContainsAny(const std::string& text, std::initializer_list<const char*> forms) {
  for (const char* form : forms)
    if (text.find(form) != std::string::npos) return true;
  return false;
}

TEST(QuotedNamesTest, VariablesAndElementsAreFoundByTheirExactNames) {
  TempDir work;
  // Names are written as attribute values; labels are off, so the names are
  // what the outputs show.
  std::string report = Report(Table("T1", 2, 2));
  ReplaceAll(report, "Sidevar", "it&apos;s &quot;quoted&quot;");
  ReplaceAll(report, "\"e0\"", "\"O&apos;Brien\"");
  ReplaceAll(report, "\"e1\"", "\"x&apos; or &apos;1&apos;=&apos;1\"");
  WriteTextFile(work.File("report.xml"), report);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const std::string out = work.File(std::string("out") + format.extension);
    ToolRun run{.args = ExportArgs(format.name, work.File("report.xml"), out,
                                   TablesOnly(format, {"--set", "UseElementLabels=0", "--set", "UseVariableLabels=0"})),
                .registry = work.File("registry.reg")};
    const ToolOutcome outcome = RunTool(run);
    ASSERT_EQ(outcome.exit_code, 0) << Describe(outcome);
    const std::string text = ExportedText(out);
    EXPECT_TRUE(ContainsAny(text, {"O'Brien", "O&apos;Brien", "O&#39;Brien"})) << text.substr(0, 2000);
    EXPECT_TRUE(ContainsAny(text, {"x' or '1'='1", "x&apos; or &apos;1&apos;=&apos;1", "x&#39; or &#39;1&#39;=&#39;1"}));
  }
}

TEST(QuotedNamesTest, ASettingNameNeverSelectsAnotherSetting) {
  TempDir work;
  WriteTextFile(work.File("report.xml"), Report(Table("T1", 2, 2)));
  // A name that, pasted into an XPath literal, would select FieldDelimiter.
  const std::string injected = "X' or starts-with(name,'FieldDelim') or 'x";
  WriteTextFile(work.File("settings.xml"), "<properties><property><name>" + injected +
                                              "</name><type>3</type><value>44</value></property></properties>");
  ToolRun run{.args = ExportArgs("csv", work.File("report.xml"), work.File("out.csv"),
                                 {"--properties", work.File("settings.xml")}),
              .registry = work.File("registry.reg")};
  const ToolOutcome outcome = RunTool(run);
  ASSERT_EQ(outcome.exit_code, 0) << Describe(outcome);
  const std::string text = ExportedText(work.File("out.csv"));
  EXPECT_NE(text.find("\"0\"\t\"1\"\t"), std::string::npos) << text;  // still tab-delimited
  EXPECT_EQ(text.find("\"0\",\"1\","), std::string::npos) << text;
}

}  // namespace
}  // namespace tabulyx::testing
