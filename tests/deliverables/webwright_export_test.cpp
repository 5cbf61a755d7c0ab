// The HTML export object: settings checks after every put, the chart
// component check, and an export with its sheet file and logo.
#include "deliverables/webwright/webwright_export.h"
#include "deliverables/webwright/webwright_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/bstr.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::deliverables {
namespace {

using testing::LastErrorText;
using testing::SettingsXml;

class WebwrightExportTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so scope_ makes the empty registry_ the active one for
  // the whole test. Message boxes are scripted before any put can show one.
  WebwrightExportTest() : scope_(registry_) { exporter_.SetMessageBoxes(&boxes_); }
  // Reads a setting's current text back from the exporter's property bag.
  std::u16string Get(const std::u16string& name) {
    std::u16string value;
    exporter_.properties().GetString(name, &value);
    return value;
  }
  // Reads an example report as bytes from the examples folder and widens it to the UTF-16 text
  // Export takes.
  std::u16string Example(const std::string& name) {
    return com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name));
  }

  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  registry::Registry registry_;  // no chart component registered
  registry::ScopedActiveRegistry scope_;
  testing::TempDir dir_;
  ui::ScriptedMessageBoxes boxes_;
  CWebwrightExport exporter_;
};

TEST_F(WebwrightExportTest, InvalidNamesAreResetAndReported) {
  struct Case {
    std::u16string property, value;
    std::string message;
  } cases[] = {
      {u"PresentationStyle", u"Purple", "Purple 是属性 PresentationStyle 的无效设置"},
      {u"LayoutStyle", u"Sideways", "Sideways 是属性 LayoutStyle 的无效设置"},
      {u"DisplayOption", u"Everything", "Everything 是属性 DisplayOption 的无效设置"},
  };
  // Each invalid value is refused with E_FAIL, and the error text names both the value and the
  // property. The setting keeps the value it had before the put.
  for (const auto& c : cases) {
    const std::u16string before = Get(c.property);
    EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{c.property, c.value}})), com::E_FAIL);
    EXPECT_NE(LastErrorText().find(c.message), std::string::npos) << com::Narrow(c.property);
    EXPECT_EQ(Get(c.property), before);
  }
  // Names match without regard to case; an unknown chart type is reset quietly.
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"LayoutStyle", u"table of contents"}, {u"ChartType", u"Donut"}})),
            com::S_OK);
  // An unknown chart type is not reported; it falls back to "Clustered Column" while the put still
  // returns S_OK. No box is shown because the object is not interactive.
  EXPECT_EQ(Get(u"ChartType"), u"Clustered Column");
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WebwrightExportTest, InteractivePutsShowTheSettingsBox) {
  // Once Interactive is -1, a refused put also shows a box, with its own wording instead of the
  // error text.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Interactive", u"-1"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"PresentationStyle", u"Purple"}})), com::E_FAIL);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(com::Narrow(boxes_.shown()[0].text), "Purple 是无效的演示文稿样式设置");
}

TEST_F(WebwrightExportTest, WithoutAChartComponentChartsFallBackToTablesOnly) {
  // With no chart component registered, the default display option drops to "Table Only" during
  // Export. The destination without an extension gains ".htm", and logo.png is written beside it.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report")}})), com::S_OK);
  com::Variant result;
  ASSERT_EQ(exporter_.Export(Example("html_worked_example.xml"), &result), com::S_OK) << LastErrorText();
  EXPECT_EQ(Get(u"DisplayOption"), u"Table Only");
  EXPECT_TRUE(std::filesystem::exists(dir_.File("report.htm")));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("logo.png")));

  // Asking for charts explicitly does not fall back: the export fails before the page is written.
  ASSERT_EQ(exporter_.PutPropertiesXml(
                SettingsXml({{u"DisplayOption", u"Chart Only"}, {u"Destination", dir_.WFile("charts.htm")}})),
            com::S_OK);
  EXPECT_EQ(exporter_.Export(Example("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "绘制图表需要 Microsoft Office Web 组件");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("charts.htm")));
}

// The words the pages write (the contents heading and titles, the links
// back to the top) are in the report's language, whoever exports it; a
// report without a locale is written in the user's.
TEST_F(WebwrightExportTest, ThePagesWordsAreInTheLanguageOfTheReport) {
  const std::string report = testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/report_en_1033.xml");
  const struct {
    const char* locale;  // the LocaleId attribute, "" for none
    const char* user;
    const char16_t* heading;
    const char16_t* description;
    const char16_t* top;
  } cases[] = {
      {" LocaleId=\"1033\"", testing::kChinese, u"Contents:", u"Table Description", u"Top"},
      {" LocaleId=\"2052\"", testing::kEnglish, u"目录:", u"表描述", u"顶部"},
      {" LocaleId=\"1031\"", testing::kChinese, u"Contents:", u"Table Description", u"Top"},
      {"", testing::kEnglish, u"Contents:", u"Table Description", u"Top"},
      {"", testing::kChinese, u"目录:", u"表描述", u"顶部"},
  };
  // Each case writes its own numbered page, so no page is read back from an earlier case.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.user);
    testing::ScopedUserLanguage user(c.user);
    std::string text = report;
    // 16 is the length of ` LocaleId="1033"`, the report's own attribute. Replacing it with ""
    // removes the locale. A locale such as 1031 gets English words even for a Chinese user, while
    // no locale at all takes the user's language.
    text.replace(text.find(" LocaleId=\"1033\""), 16, c.locale);
    const std::string name = "words" + std::to_string(++n) + ".htm";
    ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile(name)}})), com::S_OK);
    com::Variant result;
    ASSERT_EQ(exporter_.Export(com::Widen(text), &result), com::S_OK) << LastErrorText();
    xml::Document page;
    ASSERT_TRUE(page.LoadUtf8(testing::ReadBytes(dir_.File(name))));
    EXPECT_EQ(page.SelectSingleNode("//td[@class='Annotation']").Text(), c.heading);
    EXPECT_EQ(page.SelectSingleNode("//td[@class='TableOfContentsTitle'][2]").Text(), c.description);
    EXPECT_EQ(page.SelectSingleNode("//A[@class='TopLink']").Text(), c.top);
  }
}

// The machine registry of the tests knows the chart component built beside
// the core library.
TEST(WebwrightChartsTest, WithTheChartComponentTheExportRecordsItAndDrawsCharts) {
  // Without the fixture, the tests' machine registry stays active, and it knows the chart
  // component. The export records its ProgID, keeps "Table and Chart", and writes table pictures
  // into report_files.
  testing::TempDir dir;
  CWebwrightExport exporter;
  ASSERT_EQ(exporter.PutPropertiesXml(SettingsXml({{u"Destination", dir.WFile("report.htm")}})), com::S_OK);
  com::Variant result;
  ASSERT_EQ(
      exporter.Export(com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/html_worked_example.xml")),
                      &result),
      com::S_OK)
      << LastErrorText();
  std::u16string value;
  exporter.properties().GetString(u"ChartingProgId", &value);
  EXPECT_EQ(value, u"OWC11.ChartSpace");
  exporter.properties().GetString(u"DisplayOption", &value);
  EXPECT_EQ(value, u"Table and Chart");
  // "GIF8" is the start of every GIF signature.
  EXPECT_EQ(testing::ReadBytes(dir.File("report_files/T1_1.gif")).substr(0, 4), "GIF8");
  xml::Document page;
  ASSERT_TRUE(page.LoadUtf8(testing::ReadBytes(dir.File("report.htm"))));
  EXPECT_EQ(page.SelectSingleNode("//img[@class='TableImage']/@src").Text(), u"report_files/T1_1.gif");
}

TEST_F(WebwrightExportTest, LinkedSheetAndLogoAreWrittenBesideTheOutputButNeverReplaced) {
  testing::WriteTextFile(dir_.File("logo.png"), "my own logo");
  // The existing logo.png must survive the export. EmbedCss "0" writes the style sheet as a file
  // named after the presentation style, and the link percent-encodes its spaces.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report.htm")},
                                                    {u"EmbedCss", u"0"},
                                                    {u"DisplayOption", u"Table Only"},
                                                    {u"PresentationStyle", u"Black and White"}})),
            com::S_OK);
  com::Variant result;
  ASSERT_EQ(exporter_.Export(Example("html_worked_example.xml"), &result), com::S_OK) << LastErrorText();
  EXPECT_EQ(testing::ReadBytes(dir_.File("logo.png")), "my own logo");
  const std::string sheet = testing::ReadBytes(dir_.File("Tabulyx Black and White.css"));
  EXPECT_NE(sheet.find("BODY"), std::string::npos);
  xml::Document page;
  ASSERT_TRUE(page.LoadUtf8(testing::ReadBytes(dir_.File("report.htm"))));
  EXPECT_EQ(page.SelectSingleNode("//link/@href").Text(), u"Tabulyx%20Black%20and%20White.css");
}

TEST_F(WebwrightExportTest, RenderFailuresAreReportedAsTheRendererReportsThem) {
  // A report that does not load, and a custom sheet that is not there: the
  // renderer's message as error information of the Renderer class, E_FAIL.
  struct Case {
    const char* what;
    std::u16string tables;
    std::initializer_list<std::pair<std::u16string, std::u16string>> settings;
    const char* message;
  } cases[] = {
      {"parse", u"<Document><Tables>", {}, "line 1"},
      {"sheet", Example("html_worked_example.xml"), {{u"CssLocation", dir_.WFile("missing.css")}}, "missing.css"},
  };
  // Every case first puts the shared destination and display option, then its own settings. An
  // empty settings list is still accepted with S_OK.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(exporter_.PutPropertiesXml(
                  SettingsXml({{u"Destination", dir_.WFile("bad.htm")}, {u"DisplayOption", u"Table Only"}})),
              com::S_OK);
    ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml(c.settings)), com::S_OK);
    com::Variant result;
    EXPECT_EQ(exporter_.Export(c.tables, &result), com::E_FAIL);
    const auto info = com::GetErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->source, u"Webwright.Renderer.1");
    EXPECT_EQ(info->interface_id, WebwrightRendererMessages().iid);
    EXPECT_NE(com::Narrow(info->description).find(c.message), std::string::npos) << com::Narrow(info->description);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("bad.htm")));
  }
}

TEST_F(WebwrightExportTest, HostileMarkupInTheReportNeverBecomesActiveContent) {
  // Mark-up in every place a report carries it: survey texts, table title,
  // annotations, labels (written as mark-up with formatted labels on).
  const std::u16string attack = u"&lt;b onclick=&quot;steal()&quot;&gt;ok&lt;/b&gt;&lt;script&gt;alert(1)&lt;/script&gt;"
                                u"&lt;img src=&quot;x&quot; onerror=&quot;alert(2)&quot;/&gt;"
                                u"&lt;a href=&quot;javascript:alert(3)&quot;&gt;link&lt;/a&gt;"
                                u"&lt;iframe src=&quot;http://evil/&quot;&gt;&lt;/iframe&gt;";
  // The entities are decoded once when the report XML is read, so every description, label,
  // annotation and cell value carries literal mark-up text.
  const std::u16string report =
      u"<Document Description=\"" + attack + u"\"><DataSet Description=\"" + attack + u"\"/><Tables>"
      u"<Table Name=\"T1\" Description=\"" + attack + u"\" IsPopulated=\"true\"><Axes>"
      u"<Axis Name=\"Side\"><AxisHeadings><Heading Name=\"v\"/></AxisHeadings><SubAxes>"
      u"<Axis Name=\"v\" Label=\"" + attack + u"\"><Elements><Element Name=\"e\" Label=\"" + attack + u"\"/></Elements>"
      u"<ElementHeadings><Heading Name=\"e\"/></ElementHeadings></Axis></SubAxes></Axis></Axes>"
      u"<Annotations><Annotation Position=\"TitleHeader\" Text=\"" + attack + u"\"/></Annotations>"
      u"<CellValues><Layer><row c1=\"" + attack + u"\"/></Layer></CellValues></Table></Tables></Document>";
  // With UseFormattedLabels on, labels are written out as mark-up rather than escaped text, which
  // is the path most likely to let a tag through.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("hostile.htm")},
                                                    {u"DisplayOption", u"Table Only"},
                                                    {u"UseFormattedLabels", u"-1"}})),
            com::S_OK);
  com::Variant result;
  ASSERT_EQ(exporter_.Export(report, &result), com::S_OK) << LastErrorText();
  const std::string page = testing::ReadBytes(dir_.File("hostile.htm"));
  // The raw page is searched, so an escaped form such as "&lt;script" does not count as a match.
  for (const char* active : {"<script", "onclick", "onerror", "javascript:", "<iframe", "<img src=\"x\""})
    EXPECT_EQ(page.find(active), std::string::npos) << active;
  // Plain formatting mark-up is kept, so the filtering removes only the active parts, not every
  // tag.
  EXPECT_NE(page.find("<b>ok</b>"), std::string::npos);  // formatting stays
}

}  // namespace
}  // namespace tabulyx::deliverables
