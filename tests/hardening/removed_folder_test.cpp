// The output folder removed while an export runs (another program cleaning
// up, a user deleting it): the export must fail with its message, not
// report success, not recreate the folder and not write anywhere else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "deliverables/flatwright/flatwright_export.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/ui/progress.h"
#include "platform/xml/dom.h"
#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

std::string ThreeTables() { return Report(Table("T1", 3, 2) + Table("T2", 3, 2) + Table("T3", 3, 2)); }

std::u16string Settings(const std::string& destination) {
  return u"<properties><property><name>Destination</name><type>8</type><value>" +
         xml::EscapeText(com::Widen(destination)) + u"</value></property></properties>";
}

std::string LastErrorText() {
  auto info = com::GetErrorInfo();
  return info ? com::Narrow(info->description) : std::string();
}

// The text export reports progress after each table: the folder goes after
// the first one.
TEST(RemovedFolderTest, TextExportFailsWhenTheFolderGoesAfterTheFirstTable) {
  TempDir work;
  const std::string folder = work.File("out");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  deliverables::CFlatwrightExport exporter;
  ASSERT_EQ(exporter.PutPropertiesXml(Settings(folder + "/report.csv")), com::S_OK);
  size_t tables_seen = 0;
  ui::SetProgressSink([&](const std::u16string&, size_t done, size_t) {
    tables_seen = done;
    if (done == 1) std::filesystem::remove_all(folder);
  });
  com::Variant result;
  const com::HRESULT hr = exporter.Export(com::Widen(ThreeTables()), &result);
  ui::SetProgressSink({});
  EXPECT_EQ(tables_seen, 3u);
  EXPECT_TRUE(com::Failed(hr));
  EXPECT_NE(LastErrorText().find("report.csv"), std::string::npos) << LastErrorText();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(Listing(work.path()), std::vector<std::string>{});
}

// The HTML export, run as the tool: the folder goes as soon as the first
// chart picture is in the files folder (staged under a hidden name until
// the export has succeeded).
TEST(RemovedFolderTest, HtmlExportFailsWhenTheFolderGoesAfterTheFirstChart) {
  TempDir work;
  std::string tables;
  for (int t = 1; t <= 60; ++t) tables += Table("T" + std::to_string(t), 8, 4);
  WriteTextFile(work.File("report.xml"), Report(tables));
  const std::string folder = work.File("out");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  bool removed = false;
  ToolRun run{.args = ExportArgs("html", work.File("report.xml"), folder + "/report.htm"),
              .registry = work.File("registry.reg"),
              .while_running = [&](int, const std::string&) {
                std::error_code ignored;
                if (!Listing(folder + "/report_files").empty()) {
                  std::filesystem::remove_all(folder, ignored);
                  removed = true;
                }
                return !removed;
              }};
  const ToolOutcome outcome = RunTool(run);
  ASSERT_TRUE(removed) << Describe(outcome);
  EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
  EXPECT_NE(outcome.output.find("tabulyx-export: "), std::string::npos) << Describe(outcome);
  // No page, picture or temporary file is left where the folder was.
  EXPECT_EQ(Listing(folder), std::vector<std::string>{}) << Describe(outcome);
}

}  // namespace
}  // namespace tabulyx::testing
