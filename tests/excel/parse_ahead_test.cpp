// The renderer reads a report with the parse running ahead on a thread of
// its own: the workbook is the one a single thread writes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/office/spreadsheet/xlsx_writer.h"
#include "platform/parallel/allocator.h"
#include "tests/excel/excel_render_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

std::string WorkbookBytes(const std::string& report, const char* threads) {
  ::setenv("TABULYX_THREADS", threads, 1);
  const auto render = RenderExcel(report, {{"DisplayCharts", "-1"}, {"ChartCategoryElements", "Per variable"}});
  ::unsetenv("TABULYX_THREADS");
  std::string bytes;
  EXPECT_TRUE(office::spreadsheet::XlsxBytes(*render->book, bytes).ok());
  return bytes;
}

TEST(ExcelParseAhead, WritesTheWorkbookOfASingleThread) {
  parallel::AssumeAllocatorScalesAcrossThreads(true);
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    SCOPED_TRACE(name);
    const std::string report = ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name);
    const std::string in_turn = WorkbookBytes(report, "1");
    EXPECT_GT(in_turn.size(), 1000u);
    EXPECT_TRUE(WorkbookBytes(report, "2") == in_turn) << "the workbooks differ";
  }
  parallel::AssumeAllocatorScalesAcrossThreads(false);
}

}  // namespace
}  // namespace tabulyx::testing
