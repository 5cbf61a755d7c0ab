// How laid-out tables look: named styles or direct formatting, border
// lines, bold bases, decimals, fitted columns.
#include <gtest/gtest.h>

#include <set>

#include "platform/com/bstr.h"
#include "tests/excel/excel_render_fixture.h"
#include "tests/support/examples.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

using office::spreadsheet::BorderLine;
using office::spreadsheet::Worksheet;

TEST(ExcelTableLooks, NamedStylesOrTheSameLookFormattedDirectly) {
  for (const char* styles : {"-1", "0"}) {
    auto render = RenderExcel(ExampleBytes("html_worked_example.xml"), {{"UseExcelStyles", styles}});
    const auto& book = *render->book;
    const Worksheet& t1 = book.worksheet(0);
    const bool named = std::string(styles) == "-1";
    for (const char* name : {"Header", "Footer", "VariableTextTop", "VariableTextSide", "ElementTextTop",
                             "ElementTextSide", "Value"})
      EXPECT_EQ(book.FindStyle(name).has_value(), named) << name;
    // The same look either way: the top variable label bold, centred, 10 pt.
    const auto& label = t1.FormatAt(2, 3);
    EXPECT_TRUE(label.font.bold);
    EXPECT_EQ(label.font.size, 10);
    EXPECT_EQ(label.font.name, "Arial");
    EXPECT_EQ(label.alignment.horizontal, office::spreadsheet::HorizontalAlignment::Center);
    if (named) {
      EXPECT_EQ(book.style(label.style).name, "VariableTextTop");
    }
    // Values keep their number formats under the style.
    EXPECT_EQ(t1.FormatAt(5, 3).number_format, "0%");
    EXPECT_EQ(t1.FormatAt(4, 3).font.size, 8);
  }
}

TEST(ExcelTableLooks, BordersSeparateHeadingsAndVariablesOnly) {
  auto render = RenderExcel(ExampleBytes("html_worked_example.xml"));
  const Worksheet& t1 = render->book->worksheet(0);
  // The side headings' right edge, the top headings' bottom edge.
  EXPECT_EQ(t1.FormatAt(5, 2).borders.right, BorderLine::Thin);
  EXPECT_EQ(t1.FormatAt(3, 4).borders.bottom, BorderLine::Thin);
  // A line above the side variable across the table, one left of the top variable.
  EXPECT_EQ(t1.FormatAt(4, 4).borders.top, BorderLine::Thin);
  EXPECT_EQ(t1.FormatAt(7, 3).borders.left, BorderLine::Thin);
  // None between value cells.
  EXPECT_EQ(t1.FormatAt(6, 4).borders.left, BorderLine::None);
  EXPECT_EQ(t1.FormatAt(6, 4).borders.top, BorderLine::None);

  auto plain = RenderExcel(ExampleBytes("html_worked_example.xml"), {{"DisplayBorders", "0"}});
  EXPECT_EQ(plain->book->worksheet(0).FormatAt(5, 2).borders.right, BorderLine::None);
}

TEST(ExcelTableLooks, FittingColumnsLeavesTheRotatedLabelsColumnAlone) {
  auto book = std::make_unique<office::spreadsheet::Workbook>();
  (void)book->AddWorksheet("Sheet1");
  FakeExportCallbacks exporter;
  std::set<int> fitted;
  excel::ExcelEnvironment env;
  env.workbook = book.get();
  env.auto_fit_column = [&](Worksheet&, int column) { fitted.insert(column); };
  excel::TableRenderer renderer(ExcelProperties({{"AutoFitColumnWidths", "-1"}}), exporter, env);
  renderer.Render(com::Widen(ExampleBytes("html_worked_example.xml")));
  EXPECT_EQ(fitted, (std::set<int>{2, 3, 4}));  // column 1 holds the rotated side label
}

TEST(ExcelTableLooks, PrintingOptionsFitThePageOrRepeatNothing) {
  auto fit = RenderExcel(ExampleBytes("html_worked_example.xml"), {{"PrintingOption", "fit to PAGE"}});
  EXPECT_TRUE(fit->book->worksheet(0).page_setup().fit_to_page);
  EXPECT_FALSE(fit->book->worksheet(0).page_setup().title_rows);
  auto none = RenderExcel(ExampleBytes("html_worked_example.xml"), {{"PrintingOption", "None"}});
  EXPECT_FALSE(none->book->worksheet(0).page_setup().fit_to_page);
  EXPECT_FALSE(none->book->worksheet(0).page_setup().title_columns);
  EXPECT_TRUE(none->book->worksheet(0).page_setup().landscape);
}

TEST(ExcelTableLooks, HiddenBasesLeaveTheTableAndShownBasesAreBold) {
  const std::string report = ExampleBytes("report_en_1033.xml");
  auto shown = RenderExcel(report, {{"DisplayCharts", "0"}});
  const Worksheet& t1 = shown->book->worksheet(0);
  // Table 1: the side axis starts with the base, bold across its value row.
  int base_row = 0;
  for (int row = 1; row < 40 && !base_row; ++row) {
    if (Shown(t1, row, 2) == "Base") base_row = row;
  }
  ASSERT_GT(base_row, 0);
  EXPECT_TRUE(t1.FormatAt(base_row, 2).font.bold);
  EXPECT_TRUE(t1.FormatAt(base_row, 3).font.bold);
  auto hidden = RenderExcel(report, {{"DisplayCharts", "0"}, {"HideBaseElements", "-1"}});
  const Worksheet& h1 = hidden->book->worksheet(0);
  for (int row = 1; row < 60; ++row) EXPECT_NE(Shown(h1, row, 2), "Base") << row;
  EXPECT_EQ(hidden->book->worksheet_count(), shown->book->worksheet_count());
}

}  // namespace
}  // namespace tabulyx::testing
