// The Excel export object: its settings checks, the checks before Excel
// starts, denied VBA project access, and a whole export to a workbook.
#include "deliverables/sheetwright/sheetwright_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/deliverables/office_registry_fixture.h"
#include "tests/support/examples.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::deliverables {
namespace {

using testing::ExampleText;
using testing::LastErrorText;
using testing::SettingsXml;

class SheetwrightExportTest : public ::testing::Test {
 protected:
  SheetwrightExportTest() { exporter_.SetMessageBoxes(&boxes_); }

  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  testing::OfficeRegistry registry_;
  testing::TempDir dir_;
  ui::ScriptedMessageBoxes boxes_;
  CSheetwrightExport exporter_;
};

TEST_F(SheetwrightExportTest, PrintingOptionsAreCheckedWithoutRegardToCase) {
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"PrintingOption", u"FIT TO PAGE"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"PrintingOption", u"Sideways"}})), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "Sideways 是无效的打印选项");
  std::u16string option;
  exporter_.properties().GetString(u"PrintingOption", &option);
  EXPECT_EQ(option, u"Repeat Axes");
}

TEST_F(SheetwrightExportTest, ChartTemplatesAreCheckedBeforeExcelStarts) {
  ASSERT_EQ(exporter_.PutPropertiesXml(
                SettingsXml({{u"ChartTemplate", u"mine.crtx"}, {u"ChartTemplateLocation", dir_.wpath()}})),
            com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("mine.crtx 不存在或不可访问"), std::string::npos) << LastErrorText();

  registry_.SetCurVer(u"Excel.Application.11");
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "只有安装了 Office 2007 才能使用图表模板");
}

// The template is checked first: nobody is asked to replace a file for an
// export that cannot run.
TEST_F(SheetwrightExportTest, ChartTemplatesAreCheckedBeforeTheDestination) {
  testing::WriteTextFile(dir_.File("report.xlsx"), "the user's workbook");
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"ChartTemplate", u"mine.crtx"},
                                                    {u"ChartTemplateLocation", dir_.wpath()},
                                                    {u"Destination", dir_.WFile("report.xlsx")},
                                                    {u"Interactive", u"-1"}})),
            com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(com::Narrow(boxes_.shown()[0].text).find("图表模板文件"), std::string::npos)
      << com::Narrow(boxes_.shown()[0].text);
  EXPECT_EQ(testing::ReadBytes(dir_.File("report.xlsx")), "the user's workbook");
}

// A workbook the renderer could not finish is never saved over the user's:
// silently the export fails with the renderer's error; with a user, the
// entry routine's own box says so first.
TEST_F(SheetwrightExportTest, AFailedRenderLeavesTheDestinationAsItWas) {
  testing::WriteTextFile(dir_.File("report.xlsx"), "the user's workbook");
  ASSERT_EQ(exporter_.PutPropertiesXml(
                SettingsXml({{u"Destination", dir_.WFile("report.xlsx")}, {u"OverwriteOutput", u"-1"}})),
            com::S_OK);
  const std::u16string full = ExampleText("report_en_1033.xml");
  com::Variant result;
  EXPECT_TRUE(com::Failed(exporter_.Export(full.substr(0, full.size() / 2), &result)));
  EXPECT_NE(LastErrorText().find("导出脚本失败"), std::string::npos) << LastErrorText();
  EXPECT_EQ(testing::ReadBytes(dir_.File("report.xlsx")), "the user's workbook");
  EXPECT_TRUE(boxes_.shown().empty());

  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Interactive", u"-1"}})), com::S_OK);
  boxes_.QueueAnswer(ui::IDYES);  // replace the file
  EXPECT_TRUE(com::Failed(exporter_.Export(full.substr(0, full.size() / 3), &result)));
  ASSERT_EQ(boxes_.shown().size(), 2u);
  const auto& box = boxes_.shown()[1];
  EXPECT_EQ(box.caption, u"Tabulyx Export");
  EXPECT_EQ(box.type, ui::MB_ICONEXCLAMATION | ui::MB_OK);
  const std::string text = com::Narrow(box.text);
  EXPECT_EQ(text.rfind("Export error: ", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nDescription: "), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nSource: CRenderTable."), std::string::npos) << text;
  EXPECT_TRUE(testing::ReadBytes(dir_.File("report.xlsx")) == "the user's workbook");
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.path())->path().filename(), "report.xlsx");
}

// Nobody could see a workbook that was not saved: without a destination it
// goes to Tables.xlsx in the temporary folder, which the settings then name.
TEST_F(SheetwrightExportTest, WithoutADestinationTheWorkbookGoesToTheTemporaryFolder) {
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  ::setenv("TMPDIR", dir_.path().c_str(), 1);
  com::Variant result;
  const com::HRESULT hr = exporter_.Export(ExampleText("html_worked_example.xml"), &result);
  if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
  ASSERT_EQ(hr, com::S_OK) << LastErrorText();
  std::u16string destination;
  exporter_.properties().GetString(u"Destination", &destination);
  EXPECT_EQ(destination, dir_.WFile("Tables.xlsx"));
  office::spreadsheet::XlsxWorkbook book;
  EXPECT_TRUE(office::spreadsheet::ReadXlsxFile(destination, book).ok());
}

TEST_F(SheetwrightExportTest, AnOlderExcelIsNotGivenAWorkbookItCannotRead) {
  registry_.SetCurVer(u"Excel.Application.11");
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report")}})), com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_NE(LastErrorText().find(".xls"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(SheetwrightExportTest, WithoutExcelTheExportFailsWith1006) {
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report.xlsx")}})), com::S_OK);
  registry::Registry empty;
  registry::ScopedActiveRegistry scope(empty);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  // Not "an older Excel": none is registered at all.
  EXPECT_NE(LastErrorText().find("找不到 Microsoft Office Excel"), std::string::npos) << LastErrorText();
}

// Neither "an older Excel" nor "no Excel": the registry file is named with
// what is wrong in it.
TEST_F(SheetwrightExportTest, AnUnreadableRegistryIsReportedWithItsFileAndLine) {
  testing::WriteTextFile(dir_.File("broken.reg"), "not a registry export");
  registry::MachineRegistry broken(dir_.WFile("broken.reg"));
  registry::ScopedActiveRegistry scope(broken);
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report.xlsx")}})), com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result),
            com::HresultFromWin32(com::win32::ERROR_BADDB));
  EXPECT_NE(LastErrorText().find(dir_.File("broken.reg") + ": line 1"), std::string::npos) << LastErrorText();
  EXPECT_EQ(LastErrorText().find("Excel"), std::string::npos) << LastErrorText();
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/report.xlsx"));
}

TEST_F(SheetwrightExportTest, DeniedVbaAccessStopsTheExport) {
  registry_.DenyVbaAccess(u"Excel");
  com::Variant result;
  // Silent: a failure carrying the instructions.
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  // With a user: the prompt, then S_OK and error code 1.
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Interactive", u"-1"}})), com::S_OK);
  boxes_.QueueAnswer(ui::IDCANCEL);
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::S_OK);
  EXPECT_EQ(exporter_.callbacks().ErrorCode(), 1);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_NE(com::Narrow(boxes_.shown().back().text).find("请单击“确定”"), std::string::npos);
}

// An object made directly in C++ has no COM face; the renderer macros still
// get an object to call back (the clipboard for formatted annotations).
TEST_F(SheetwrightExportTest, AnObjectMadeWithoutACOMFaceExportsAWholeWorkbook) {
  ASSERT_EQ(exporter_.PutPropertiesXml(SettingsXml({{u"Destination", dir_.WFile("report.xlsx")},
                                                    {u"DisplayAnnotations", u"-1"},
                                                    {u"UseFormattedAnnotations", u"-1"}})),
            com::S_OK);
  com::Variant result;
  ASSERT_EQ(exporter_.Export(ExampleText("report_en_1033.xml"), &result), com::S_OK) << LastErrorText();
  office::spreadsheet::XlsxWorkbook book;
  ASSERT_TRUE(office::spreadsheet::ReadXlsxFile(dir_.WFile("report.xlsx"), book).ok());
  size_t table_sheets = 0;
  for (const auto& sheet : book.sheets) {
    if (sheet.name.ends_with("_Ch")) continue;  // a table's charts
    ++table_sheets;
    EXPECT_FALSE(sheet.cells.empty()) << sheet.name;
  }
  EXPECT_EQ(table_sheets, 6u) << "a sheet per table";
}

}  // namespace
}  // namespace tabulyx::deliverables
