// Failures of the render (input, annotations, headings, settings, debug entry, saving) write nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ErrorTest = RenderTest;

// Covers an empty string, text with no markup and unclosed elements. Each must fail in setup with
// the object error number, and no output file may be created.
TEST_F(ErrorTest, TablesXmlThatIsNotXmlIsReportedWithTheParsersReason) {
  for (const char* text : {"", "plain text", "<Document><Tables>"}) {
    const script::ScriptError error = RenderError(text);
    EXPECT_EQ(error.number(), com::VB_OBJECT_ERROR) << text;
    EXPECT_EQ(SourceOf(error), "CDocument::SetupDocument") << text;
    const std::string description = DescriptionOf(error);
    EXPECT_THAT(description, StartsWith("The Tables XML could not be read: ")) << text;
    // The prefix alone is not enough: the parser's reason must follow it.
    EXPECT_GT(description.size(), std::string("The Tables XML could not be read: ").size()) << text;
    EXPECT_FALSE(std::filesystem::exists(Destination())) << text;
  }
}

// Annotations are on by default. An empty annotations_xml drops the Annotations element entirely,
// so the first position, TitleHeader, is reported as missing. The second case has LeftHeader
// present but without Text.
TEST_F(ErrorTest, MissingAnnotationIsNamedWhileAnnotationsAreOn) {
  struct Case {
    std::string annotations;
    std::string description;
  };
  const Case cases[] = {
      {"", "The table 'T1' has no annotation at position 'TitleHeader'"},
      {R"(<Annotations><Annotation Position="TitleHeader" Text="t"/><Annotation Position="LeftHeader"/>)"
       R"(</Annotations>)",
       "The annotation at position 'LeftHeader' of the table 'T1' has no Text attribute"},
  };
  for (const Case& c : cases) {
    TestTable table;
    table.attributes = "";
    table.side = {{"age", "Age", {E("Young")}}};
    table.annotations_xml = c.annotations;
    const std::string xml = TablesXml({table});
    const script::ScriptError error = RenderError(xml);
    EXPECT_EQ(SourceOf(error), "CTable::RenderTable");
    EXPECT_EQ(DescriptionOf(error), c.description);
    // Without annotations nothing is missing.
    EXPECT_EQ(RenderTableLines(xml, {{"DisplayAnnotations", "", "0"}}).size(), 4u + 2 + 5);
  }
}

// Each case rewrites one spot of an otherwise valid document. The reported source shows which
// stage found the broken heading: element headings, the top or side root axis, or a nested top or
// side axis.
TEST_F(ErrorTest, HeadingThatNamesNothingIsReported) {
  TestTable table;
  table.attributes = "";
  table.side = {{"region", "Region", {E("North")}, {{"city", "City", {E("A")}}}}};
  table.top = {{"gender", "Gender", {E("Male")}, {{"age", "Age", {E("Young")}}}}};
  const std::string xml = TablesXml({table});

  struct Case {
    std::string from;
    std::string to;
    std::string source;
    std::string description;
  };
  const Case cases[] = {
      {R"(<Heading Name="A" />)", R"(<Heading Name="Nobody" />)", "CTable::GetElementFromHeading",
       "Failed to find element : Nobody"},
      {R"(<Heading Name="Young" />)", "", "CTable::GetElementFromHeading",
       "Failed to find element : (no element heading 1 in axis 'age')"},
      {R"(<Axis Name="Top"><AxisHeadings><Heading Name="gender"/>)",
       R"(<Axis Name="Top"><AxisHeadings><Heading Name="ghost"/>)", "CTable::PopulateAxes",
       "Failed to find sub axis : ghost"},
      {R"(<Axis Name="Side"><AxisHeadings><Heading Name="region"/>)",
       R"(<Axis Name="Side"><AxisHeadings><Heading Name="ghost"/>)", "CTable::PopulateFlatAxis",
       "Failed to find sub axis : ghost"},
      {R"(<AxisHeadings><Heading Name="age"/></AxisHeadings>)", R"(<AxisHeadings><Heading Name="ghost"/></AxisHeadings>)",
       "CTable::PopulateAxisTraverse", "Failed to find sub axis : ghost"},
      {R"(<AxisHeadings><Heading Name="city"/></AxisHeadings>)", R"(<AxisHeadings></AxisHeadings>)",
       "CTable::PopulateFlatAxisTraverse", "Failed to find sub axis : (no axis heading 1 in axis 'region')"},
  };
  for (const Case& c : cases) {
    std::string broken = xml;
    // Only the first occurrence is replaced. "age" and "city" each appear once in the nested
    // AxisHeadings, because each parent has a single headed element.
    const std::size_t at = broken.find(c.from);
    // Fails loudly if the fixture's XML changes shape, instead of rendering the unedited document
    // and getting a misleading error.
    ASSERT_NE(at, std::string::npos) << c.from;
    broken.replace(at, c.from.size(), c.to);
    const script::ScriptError error = RenderError(broken);
    EXPECT_EQ(SourceOf(error), c.source) << c.from;
    EXPECT_EQ(DescriptionOf(error), c.description) << c.from;
  }
}

// Each setting is omitted in turn. The error must name exactly the setting that is missing.
TEST_F(ErrorTest, MissingOrUnreadableSettingIsNamed) {
  for (const char* name : {"Destination", "LaunchApplication", "DisplayAnnotations", "UseElementLabels",
                           "UseVariableLabels", "FieldDelimiter", "TableDelimiter", "Interactive",
                           "OverwriteOutput"}) {
    const script::ScriptError error = RenderError("<Document/>", PropertiesXml(Destination(), {}, {name}));
    EXPECT_EQ(SourceOf(error), "CTextProperties::Load");
    EXPECT_EQ(DescriptionOf(error), std::string("The Properties XML has no setting '") + name + "'");
  }
  std::string no_value = PropertiesXml(Destination());
  const std::string value = "<value><![CDATA[44]]></value>";
  // "44" is the default FieldDelimiter value, and no other default setting has it, so this removes
  // only that setting's value element.
  no_value.erase(no_value.find(value), value.size());
  EXPECT_EQ(DescriptionOf(RenderError("<Document/>", no_value)), "The setting 'FieldDelimiter' has no value");
  // The unclosed root element makes the Properties XML itself unreadable.
  EXPECT_THAT(DescriptionOf(RenderError("<Document/>", "<properties>")),
              StartsWith("The Properties XML could not be read: "));
}

// Types "3" and "11" decide which conversion is tried. "x" is not a type number at all, so the
// value "-1" is never examined.
TEST_F(ErrorTest, SettingValueThatDoesNotConvertIsNamed) {
  struct Case {
    Setting setting;
    std::string description_start;
  };
  const Case cases[] = {
      {{"FieldDelimiter", "3", "abc"}, "The setting 'FieldDelimiter' has the value 'abc', which is not a long integer"},
      {{"FieldDelimiter", "3", "40000"},
       "The setting 'FieldDelimiter' has the value '40000', which is not a 16-bit character code"},
      {{"DisplayAnnotations", "11", "maybe"}, "The setting 'DisplayAnnotations' has the value 'maybe', which is not a boolean"},
      {{"UseElementLabels", "x", "-1"}, "The setting 'UseElementLabels' has the value 'x', which is not a type number"},
  };
  for (const Case& c : cases) {
    const script::ScriptError error = RenderError("<Document/>", {c.setting});
    EXPECT_EQ(SourceOf(error), "CTextProperties::Load");
    // Only the start is fixed, so the description may carry more after it.
    EXPECT_THAT(DescriptionOf(error), StartsWith(c.description_start));
  }
}

TEST_F(ErrorTest, DebugEntryShowsTheAttachMessageAndBreaks) {
  try {
    // The third argument requests the debug entry.
    RenderText(u"<Document/>", com::Widen(PropertiesXml(Destination())), true, services_);
    // Reached only if the render returned instead of throwing.
    ADD_FAILURE() << "the debug entry did not break";
  } catch (const script::ScriptError& error) {
    EXPECT_EQ(error.number(), com::VB_OBJECT_ERROR + 1);
    EXPECT_EQ(SourceOf(error), "Switching to Debug Mode ");
    EXPECT_EQ(DescriptionOf(error), ": Press the 'break' button");
  }
  // The message goes through services_.show_message, which the fixture records instead of
  // displaying.
  EXPECT_EQ(messages_, std::vector<std::u16string>{u"DEBUG === ATTACH TO PROCESS NOW === DEBUG"});
  EXPECT_FALSE(std::filesystem::exists(Destination()));
}

TEST_F(ErrorTest, ExistingFileIsReplacedOnlyWhenOverwriteIsOn) {
  tabulyx::testing::WriteTextFile(Destination(), "keep me");

  // RenderError also checks that the destination's bytes are unchanged after the failure.
  const script::ScriptError refused = RenderError("<Document/>", {{"OverwriteOutput", "", "0"}});
  EXPECT_EQ(SourceOf(refused), "CFileOps::Save");
  EXPECT_THAT(DescriptionOf(refused), StartsWith("The report cannot be saved to '" + Destination() + "': "));
  EXPECT_EQ(ReadBytes(Destination()), "keep me");

  // 4 lines means the prologue alone replaced "keep me". The old text would have failed FileLines'
  // byte-order-mark check.
  EXPECT_EQ(RenderLines("<Document/>", {{"OverwriteOutput", "", "-1"}}).size(), 4u);
}

TEST_F(ErrorTest, DestinationThatCannotBeWrittenIsNamed) {
  // The folder does not exist, so the file cannot be created.
  const std::string missing_folder = PathFor("no/such/folder/report.csv");
  const script::ScriptError unwritable = RenderError("<Document/>", PropertiesXml(missing_folder));
  EXPECT_EQ(SourceOf(unwritable), "CFileOps::Save");
  EXPECT_THAT(DescriptionOf(unwritable), HasSubstr("'" + missing_folder + "'"));

  // An empty destination is rejected with its own message rather than a path error.
  const script::ScriptError empty = RenderError("<Document/>", PropertiesXml(""));
  EXPECT_EQ(DescriptionOf(empty), "The report cannot be saved: no destination file was given");
}

}  // namespace
}  // namespace tabulyx::text::testing
