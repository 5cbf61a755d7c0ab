// The PowerPoint export object: its settings checks, the checks before
// PowerPoint starts, design templates, the window it asks for, denied VBA
// project access, failed renders, and whole presentations of the example
// reports as the validator and LibreOffice read them.
#include "deliverables/slidewright/slidewright_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>

#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/registry/registry.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/deliverables/office_registry_fixture.h"
#include "tests/platform/office/presentation/sample_deck_fixture.h"
#include "tests/support/examples.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::deliverables {
namespace {

using testing::ExampleText;
using testing::LastErrorText;
using testing::SettingsXml;

using ::testing::Contains;
using ::testing::ElementsAre;
using office::powerpoint::WindowState;
using office::presentation::PptxPresentation;

PptxPresentation Saved(const std::string& path) {
  PptxPresentation deck;
  const office::Status read = office::presentation::ReadPptxFile(com::Widen(path), deck);
  EXPECT_TRUE(read.ok()) << read.message();
  return deck;
}

// What a command prints.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

class SlidewrightExportTest : public ::testing::Test {
 protected:
  SlidewrightExportTest() { exporter_.SetMessageBoxes(&boxes_); }

  // Exports `report` to `name` in the test's folder with the settings.
  com::HRESULT ExportTo(const std::string& name, const std::u16string& report,
                        std::initializer_list<std::pair<std::u16string, std::u16string>> settings = {}) {
    EXPECT_EQ(
        exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile(name)}, {u"OverwriteOutput", u"-1"}})),
        com::S_OK);
    EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml(settings)), com::S_OK);
    com::Variant result;
    return exporter_.Export(report, &result);
  }

  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  testing::OfficeRegistry registry_;
  testing::TempDir dir_;
  ui::ScriptedMessageBoxes boxes_;
  CSlidewrightExport exporter_;
};

TEST_F(SlidewrightExportTest, DisplayOptionsAreCheckedWithoutRegardToCase) {
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"DisplayOption", u"table ONLY"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"DisplayOption", u"Sideways"}})), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "Sideways 是属性 DisplayOption 的无效设置");
  std::u16string option;
  exporter_.properties().GetString(u"DisplayOption", &option);
  EXPECT_EQ(option, u"Chart Only");
  // A user is shown the message of its own.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Interactive", u"-1"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"DisplayOption", u"Both"}})), com::E_FAIL);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(com::Narrow(boxes_.shown()[0].text).find("Both 是无效的显示选项设置"), std::string::npos);
}

TEST_F(SlidewrightExportTest, ChartTemplatesAreCheckedBeforePowerPointStarts) {
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"ChartTemplate", u"mine.crtx"},
                                                    {u"ChartTemplateLocation", dir_.wpath()},
                                                    {u"Destination", dir_.WFile("report.pptx")}})),
            com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("mine.crtx 不存在或不可访问"), std::string::npos) << LastErrorText();
  registry_.SetCurVer(u"Excel.Application.11");
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "只有安装了 Office 2007 才能使用图表模板");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(SlidewrightExportTest, WithoutPowerPointOrWithAnOlderOfficeNothingIsWritten) {
  registry_.SetCurVer(u"Excel.Application.11");
  EXPECT_EQ(ExportTo("report.pptx", ExampleText("html_worked_example.xml")), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("PowerPoint 97-2003"), std::string::npos) << LastErrorText();
  registry::Registry empty;
  registry::ScopedActiveRegistry scope(empty);
  EXPECT_EQ(ExportTo("report.pptx", ExampleText("html_worked_example.xml")), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("找不到 PowerPoint"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// A design template gives the presentation its design; its own slides go,
// the title slide comes first. One that is not there is passed over.
TEST_F(SlidewrightExportTest, ADesignTemplateGivesItsDesignAndAMissingOneIsPassedOver) {
  const std::string design = dir_.File("brand.potm");
  testing::WriteTextFile(design, office::presentation::samples::SampleTemplateBytes());
  ASSERT_EQ(ExportTo("designed.pptx", ExampleText("html_worked_example.xml"),
                     {{u"TemplateFileName", com::Widen(design)}, {u"DisplayOption", u"Table Only"}}),
            com::S_OK)
      << LastErrorText();
  const PptxPresentation designed = Saved(dir_.File("designed.pptx"));
  EXPECT_EQ(designed.slide_width, 960);
  ASSERT_EQ(designed.slides.size(), 2u);
  EXPECT_EQ(designed.slides[0].layout_type, "title");
  EXPECT_EQ(designed.slides[1].layout_type, "obj");
  // The template's macros are not carried over, nor are the renderer's.
  for (const std::string& part : designed.part_names) EXPECT_EQ(part.find("vba"), std::string::npos) << part;

  ASSERT_EQ(ExportTo("plain.pptx", ExampleText("html_worked_example.xml"),
                     {{u"TemplateFileName", dir_.WFile("gone.potx")}, {u"DisplayOption", u"Table Only"}}),
            com::S_OK)
      << LastErrorText();
  const PptxPresentation plain = Saved(dir_.File("plain.pptx"));
  EXPECT_EQ(plain.slide_width, 720);
  EXPECT_EQ(plain.slides.size(), 2u);
}

TEST_F(SlidewrightExportTest, ALegacyDesignTemplateIsRefusedSayingWhy) {
  const std::string legacy = dir_.File("old.pot");
  testing::WriteTextFile(legacy, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  EXPECT_TRUE(com::Failed(
      ExportTo("report.pptx", ExampleText("html_worked_example.xml"), {{u"TemplateFileName", com::Widen(legacy)}})));
  const std::string error = LastErrorText();  // taken once: reading it clears it
  EXPECT_EQ(error.rfind("初始化 Microsoft Office PowerPoint 失败: ", 0), 0u) << error;
  EXPECT_NE(error.find("PowerPoint 97-2003"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir_.File("report.pptx")));
}

// PowerPoint cannot work hidden: minimised while it runs when asked to hide,
// maximised for the user when the presentation is to be opened.
TEST_F(SlidewrightExportTest, TheWindowIsMinimisedWhileHiddenAndMaximisedWhenHandedOver) {
  ASSERT_EQ(ExportTo("hidden.pptx", ExampleText("html_worked_example.xml")), com::S_OK) << LastErrorText();
  EXPECT_THAT(exporter_.window_states(), ElementsAre(WindowState::Minimized));

  // A stand-in viewer notes what it is asked to open.
  const std::string bin = dir_.File("bin");
  std::filesystem::create_directory(bin);
  const std::string opened = dir_.File("opened.txt");
  testing::WriteTextFile(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + opened + "'\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  const com::HRESULT hr = ExportTo("shown.pptx", ExampleText("html_worked_example.xml"),
                                   {{u"HideApplication", u"0"}, {u"LaunchApplication", u"-1"}});
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(hr, com::S_OK) << LastErrorText();
  EXPECT_THAT(exporter_.window_states(), ElementsAre(WindowState::Maximized));
  for (int i = 0; i < 200 && testing::ReadBytes(opened).find("shown.pptx") == std::string::npos; ++i) ::usleep(10000);
  EXPECT_EQ(testing::ReadBytes(opened), dir_.File("shown.pptx") + "\n");
}

TEST_F(SlidewrightExportTest, DeniedVbaAccessStopsTheExport) {
  registry_.DenyVbaAccess(u"PowerPoint");
  com::Variant result;
  // Silent: a failure carrying the Trust Center instructions.
  EXPECT_EQ(ExportTo("report.pptx", ExampleText("html_worked_example.xml")), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("信任中心"), std::string::npos) << LastErrorText();
  // With a user: the prompt, then S_OK and error code 1.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Interactive", u"-1"}})), com::S_OK);
  boxes_.QueueAnswer(ui::IDCANCEL);
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::S_OK);
  EXPECT_EQ(exporter_.callbacks().ErrorCode(), 1);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_NE(com::Narrow(boxes_.shown().back().text).find("PowerPoint 导出需要访问"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("report.pptx")));
}

// A presentation the renderer could not finish is never saved over the
// user's file; a user sees the renderer's own box first.
TEST_F(SlidewrightExportTest, AFailedRenderLeavesTheDestinationAsItWas) {
  testing::WriteTextFile(dir_.File("report.pptx"), "the user's presentation");
  const std::u16string full = ExampleText("report_en_1033.xml");
  EXPECT_TRUE(com::Failed(ExportTo("report.pptx", full.substr(0, full.size() / 2), {{u"Interactive", u"-1"}})));
  EXPECT_NE(LastErrorText().find("导出脚本失败"), std::string::npos) << LastErrorText();
  ASSERT_FALSE(boxes_.shown().empty());
  const auto& box = boxes_.shown().back();
  EXPECT_EQ(box.caption, u"Tabulyx Export");
  EXPECT_NE(com::Narrow(box.text).find("\r\nSource: CTableRender.Render"), std::string::npos) << com::Narrow(box.text);
  EXPECT_EQ(testing::ReadBytes(dir_.File("report.pptx")), "the user's presentation");
}

// The example reports end to end, in the four display options, with and
// without annotations and a design template: every part (the embedded
// workbooks too) passes the validator, and LibreOffice shows the table
// pictures and draws the charts.
TEST_F(SlidewrightExportTest, TheExampleReportsMakePresentationsThatReadersOpen) {
  const std::string design = dir_.File("brand.potm");
  testing::WriteTextFile(design, office::presentation::samples::SampleTemplateBytes());
  ASSERT_EQ(ExportTo("report_en.pptx", ExampleText("report_en_1033.xml"),
                     {{u"DisplayOption", u"Table and Chart"}, {u"DisplayHeaders", u"-1"}, {u"DisplayFooters", u"-1"}}),
            com::S_OK)
      << LastErrorText();
  ASSERT_EQ(ExportTo("report_de.pptx", ExampleText("report_de_1031.xml"),
                     {{u"DisplayOption", u"Chart and Table"},
                      {u"TemplateFileName", com::Widen(design)},
                      {u"DisplayHeaders", u"-1"},
                      {u"ChartCategoryElements", u"Per Table"}}),
            com::S_OK)
      << LastErrorText();
  ASSERT_EQ(ExportTo("worked.pptx", ExampleText("html_worked_example.xml"), {{u"DisplayOption", u"Table Only"}}),
            com::S_OK)
      << LastErrorText();
  ASSERT_EQ(
      ExportTo("text.pptx", ExampleText("text_worked_example.xml"),
               {{u"DisplayOption", u"Chart Only"}, {u"ChartCategoryElements", u"Per Element"}, {u"ChartType", u"Pie"}}),
      com::S_OK)
      << LastErrorText();
  // Validated side by side: each run is mostly the validator starting.
  std::vector<std::pair<std::string, std::future<std::string>>> checks;
  for (const char* name : {"report_en.pptx", "report_de.pptx", "worked.pptx", "text.pptx"})
    checks.emplace_back(name, std::async(std::launch::async, testing::OoxmlProblems, dir_.File(name)));

  // Title, then table and chart slides by turns (the table has one chart per variable pair).
  const PptxPresentation english = Saved(dir_.File("report_en.pptx"));
  ASSERT_GE(english.slides.size(), 3u);
  EXPECT_EQ(english.slides[0].layout_type, "title");

  const std::string out = dir_.File("pdf");
  std::filesystem::create_directory(out);
  ASSERT_EQ(testing::LibreOfficeProblems({dir_.File("report_en.pptx")}, out, dir_.path()), "");
  if (testing::ReadersLeftOut()) return;
  // Slide 2 is the first table slide: its picture is on the page; slide 3
  // is its chart, drawn by LibreOffice with its category labels.
  const std::string images = Output("pdfimages -list '" + out + "/report_en.pdf' 2>/dev/null");
  std::istringstream lines(images);
  std::vector<int> pictured;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int page = 0;
    if (fields >> page && page > 0) pictured.push_back(page);
  }
  EXPECT_THAT(pictured, Contains(2));
  const std::string chart_page = Output("pdftotext -f 3 -l 3 '" + out + "/report_en.pdf' - 2>/dev/null");
  EXPECT_NE(chart_page.find("Household size"), std::string::npos) << chart_page;
  for (auto& [name, problems] : checks) EXPECT_EQ(problems.get(), "") << name;
}

}  // namespace
}  // namespace tabulyx::deliverables
