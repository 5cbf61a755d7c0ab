// The charts of a saved workbook as a reader draws them: LibreOffice
// converts a percentage chart to PDF, and the text of the page shows how it
// labelled the value axis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "tests/excel/charts/chart_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(ExcelChartReader, APercentageAxisFromZeroToOneReadsInPercent) {
  if (!Installed("soffice") || !Installed("pdftotext")) GTEST_SKIP() << "LibreOffice or pdftotext missing";
  if (ReadersLeftOut()) GTEST_SKIP() << "outside readers left out";
  // Values none of which is a label of the axis (0%, 10%, ... 100%).
  auto render = RenderExcel(
      TablesXml({.side = {kSideA},
                 .top = {kTopG},
                 .items = {"ColPercent"},
                 .values = {{{0, 0, 0}, "33%"}, {{0, 1, 0}, "67%"}, {{1, 0, 0}, "15%"}, {{1, 1, 0}, "85%"}}}),
      {{"FormatPercentageAxes", "-1"}, {"DisplayAnnotations", "0"}});
  TempDir temp;
  const std::string workbook = temp.File("percent.xlsx");
  const office::Status saved = office::spreadsheet::SaveXlsx(*render->book, com::Widen(workbook), true);
  ASSERT_TRUE(saved.ok()) << saved.message();
  ASSERT_EQ(LibreOfficeProblems({workbook}, temp.File("pdf"), temp.path()), "");
  const std::string text = temp.File("percent.txt");
  ASSERT_EQ(std::system(("pdftotext '" + temp.File("pdf/percent.pdf") + "' '" + text + "'").c_str()), 0);

  // Every number on the pages is a percentage: the table's values, the
  // chart's hidden data and the axis labels alike; the axis ends at 100%.
  std::istringstream words(ReadBytes(text));
  const std::regex number("[0-9][0-9.,]*%?");
  std::string word;
  bool top_label = false;
  int numbers = 0;
  while (words >> word) {
    if (!std::regex_match(word, number)) continue;
    ++numbers;
    EXPECT_EQ(word.back(), '%') << word;
    top_label |= word == "100%";
  }
  EXPECT_TRUE(top_label);
  EXPECT_GT(numbers, 8);  // the four values twice, and the axis
}

}  // namespace
}  // namespace tabulyx::testing
