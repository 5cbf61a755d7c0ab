// Conformance: sample workbooks covering the model's features are checked
// against the ECMA-376 schemas (../shared/ooxml/validate.sh, every part
// valid) and opened and converted by LibreOffice. With
// TABULYX_OFFICE_SAMPLES_DIR set, the samples are written there and kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/auto_fit.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::spreadsheet {
namespace {

// Each sample pairs a file name with a function that fills a fresh workbook.
struct Sample {
  const char* file;
  std::function<void(Workbook&)> fill;
};

// ASSERT in a helper returns only from the helper, so a failed step is recorded and the filling
// function goes on with its next step.
void Check(const Status& status) { ASSERT_TRUE(status.ok()) << status.message(); }

// A table as the Excel renderer lays one out: annotations, rotated side
// variable, merged headings, styles, borders, percentages, auto-fit, print
// titles; then its chart sheet with white data and formulas into the table.
void ReportLikeTables(Workbook& book) {
  // Every style turns off its number, border, pattern and protection parts. Value is 8 points and
  // the others are 10.
  for (const char* name : {"Footer", "Header", "VariableTextTop", "VariableTextSide", "ElementTextTop", "ElementTextSide", "Value"}) {
    int style = 0;
    Check(book.AddStyle(name, &style));
    book.style(style).include_number = book.style(style).include_border = book.style(style).include_patterns =
        book.style(style).include_protection = false;
    book.style(style).format.font.size = std::string_view(name) == "Value" ? 8 : 10;
  }
  Worksheet* t1 = nullptr;
  Check(book.AddWorksheet("T1", &t1));
  Check(t1->SetDefaultRowHeight(12.75));
  Check(t1->SetDefaultColumnWidth(8.43));
  Check(t1->SetText(1, 1, "Table 1: Age by gender — 中文"));
  Check(t1->ApplyStyle({1, 1, 1, 1}, *book.FindStyle("Header")));
  // The label columns get the text format "@" before their labels are written.
  Check(t1->Format({3, 1, 8, 2}, {.number_format = "@"}));
  Check(t1->SetText(5, 1, "Age group"));
  Check(t1->Merge({5, 1, 8, 1}));
  Check(t1->ApplyStyle({5, 1, 8, 1}, *book.FindStyle("VariableTextSide")));
  Check(t1->Format({5, 1, 8, 1}, {.orientation = 90}));
  Check(t1->SetText(3, 3, "Gender"));
  Check(t1->Merge({3, 3, 3, 4}));
  Check(t1->ApplyStyle({3, 3, 3, 4}, *book.FindStyle("VariableTextTop")));
  const char* columns[] = {"Male", "Female"};
  const char* rows[] = {"Base", "10-15", "16-25", "Mean age, in years"};
  for (int c = 0; c < 2; ++c) Check(t1->SetText(4, 3 + c, columns[c]));
  for (int r = 0; r < 4; ++r) {
    Check(t1->SetText(5 + r, 2, rows[r]));
    Check(t1->IgnoreNumberStoredAsText({5 + r, 2, 5 + r, 2}));
    // The Base row holds 457 in both columns. Other rows hold 0.25 × (r + c): row 6 holds 0.25 and
    // 0.5, and row 8 holds 0.75 and 1.0.
    for (int c = 0; c < 2; ++c) Check(t1->SetNumber(5 + r, 3 + c, r == 0 ? 457 : 0.25 * (r + c)));
  }
  Check(t1->Format({5, 3, 5, 4}, {.bold = true}));
  Check(t1->Format({6, 3, 7, 4}, {.number_format = "0.0%", .italic = true}));
  Check(t1->Format({8, 3, 8, 4}, {.number_format = "0.00"}));
  Check(t1->Format({6, 2, 6, 2}, {.font_size = 7.5, .italic = true, .indent = 1}));
  Check(t1->Format({3, 2, 8, 2}, {.right = BorderLine::Thin}));
  Check(t1->Format({4, 1, 4, 4}, {.bottom = BorderLine::Thin}));
  Check(t1->SetText(10, 1, "Footer<br>with two lines\nin one cell"));
  Check(t1->Format({10, 1, 10, 1}, {.wrap = true}));
  Check(AutoFitColumns(*t1, 2, 4));
  Check(AutoFitRows(*t1, 10, 10));
  // Rows 3–4 and columns 1–2 repeat on each printed page.
  t1->page_setup() = {.landscape = true, .title_rows = {{3, 4}}, .title_columns = {{1, 2}}};

  Worksheet* chart = nullptr;
  Check(book.AddWorksheet("T1_Ch", &chart));
  // White text across the whole chart sheet keeps the chart data out of sight.
  Check(chart->Format(CellRange::WholeSheet(), {.font_color = Rgb(0xFFFFFF)}));
  Check(chart->SetFormula(1, 2, "='T1'!$C$4", CellValue::Text("Male")));
  Check(chart->SetFormula(1, 3, "='T1'!$D$4", CellValue::Text("Female")));
  Check(chart->SetText(2, 1, "'Base (457)"));
  // The cached values match the table: T1 row 6 holds 0.25 in C and 0.5 in D.
  Check(chart->SetFormula(2, 2, "='T1'!$C$6", CellValue::Number(0.25)));
  Check(chart->Format({2, 2, 2, 3}, {.number_format = "0%"}));
  Check(chart->SetFormula(2, 3, "='T1'!$D$6", CellValue::Number(0.5)));
  // Three charts are built from the same range, one for each type code.
  for (int type : {51, 5, 65}) {
    drawingml::Chart made;
    Check(made.SetType(type));
    // Sheet values are converted for the chart: numbers and texts pass through, and anything else
    // becomes an empty monostate.
    Check(made.SetSourceDataByRows({"T1_Ch", {1, 1, 2, 3}}, [chart](int row, int column) -> drawingml::CellValue {
      const CellValue value = chart->ValueAt(row, column);
      if (value.kind == CellValue::Kind::Number) return value.number;
      if (value.kind == CellValue::Kind::Text) return value.text;
      return std::monostate();
    }));
    made.title() = {.shown = true, .text = "Age by gender"};
    // The chart count so far offsets each new chart by 250 in its second coordinate, giving 20,
    // 270 and 520.
    Check(chart->AddChart({"", 20, 20 + 250.0 * static_cast<double>(chart->charts().size()), 400, 230}, std::move(made)));
  }
  chart->page_setup().fit_to_page = true;
}

void ManySheetsAndNames(Workbook& book) {
  for (int i = 1; i <= 12; ++i) {
    Worksheet* sheet = nullptr;
    // Sheet 3's name holds an apostrophe, which the defined name below quotes by doubling it, and
    // sheet 4's name is not ASCII.
    Check(book.AddWorksheet(i == 3 ? "Bob's data" : i == 4 ? "表" : "S" + std::to_string(i), &sheet));
    Check(sheet->SetNumber(i, i, i * 1.5));
    Check(sheet->SetText(i + 1, i, "sheet " + std::to_string(i)));
  }
  Check(book.AddDefinedName("Totals", "='Bob''s data'!$A$1:$C$3"));
  Check(book.AddDefinedName("Local", "=S1!$A$1", 0));
  book.worksheet(2).page_setup().title_rows = {{1, 1}};
  Check(book.SetActiveSheet(3));
}

void LargeSheet(Workbook& book) {
  Worksheet* sheet = nullptr;
  Check(book.AddWorksheet("Data", &sheet));
  // This makes 2000 rows by 20 columns, 40,000 cells; the texts in column 1 repeat every 50 rows,
  // so only 50 of them differ.
  for (int row = 1; row <= 2000; ++row) {
    for (int column = 1; column <= 20; ++column) {
      if (column == 1) Check(sheet->SetText(row, column, "row " + std::to_string(row % 50)));
      else Check(sheet->SetNumber(row, column, row * 0.5 + column));
    }
  }
  Check(sheet->Format({1, 2, 2000, 20}, {.number_format = "#,##0.0"}));
  Check(sheet->SetColumnWidth(1, 1, 14));
}

void EdgeTexts(Workbook& book) {
  Worksheet* sheet = nullptr;
  Check(book.AddWorksheet("Texts", &sheet));
  Check(sheet->SetText(1, 1, "  blanks kept  "));
  Check(sheet->SetText(2, 1, "control \x01\x02 and _x0041_"));
  Check(sheet->SetText(3, 1, "a & b < c > d \"e\" 'f'"));
  // The text length is 32,767 characters, the most a cell takes.
  Check(sheet->SetText(4, 1, std::string(32767, 'x')));
  // (The grid's last cell is left to the unit tests: LibreOffice would
  // print a million empty rows.)
  Check(sheet->Format({5, 1, 5, 3}, {.fill = Rgb(0xFFEECC), .left = BorderLine::Thin, .top = BorderLine::Thin}));
}

// Annotations pasted as formatted text: runs of every font part, shared
// rich texts, a cell font and a style under them, texts that need escaping.
void RichTexts(Workbook& book) {
  int header = 0;
  Check(book.AddStyle("Header", &header));
  book.style(header).format.font = {.name = "Arial", .size = 12};
  Worksheet* sheet = nullptr;
  Check(book.AddWorksheet("Rich", &sheet));
  // The second run sets bold = false explicitly, so the header style's font cannot make it bold.
  const RichString base{{"Base:", {.bold = true}}, {" all adults ", {.bold = false}}};
  Check(sheet->SetRichText(1, 1, base));
  Check(sheet->SetRichText(2, 1, base));
  Check(sheet->ApplyStyle({2, 1, 2, 1}, header));
  Check(sheet->SetRichText(3, 1, {{"Times \"14\" <red>", {.name = "Times New Roman", .size = 14, .color = Rgb(0xC00000)}},
                                  {" under", {.underline = true}},
                                  {" & struck _x0041_ \x01", {.italic = true, .strike = true}}}));
  Check(sheet->Format({4, 1, 4, 1}, {.underline = true, .strike = true}));
  Check(sheet->SetText(4, 1, "underlined and struck cell"));
  Check(AutoFitRows(*sheet, 1, 4));
}

TEST(SampleWorkbooksTest, AreSchemaValidAndOpenInLibreOffice) {
  const char* kept = std::getenv("TABULYX_OFFICE_SAMPLES_DIR");
  testing::TempDir temp;
  // An empty variable counts as unset, so the samples go to the temporary folder.
  const std::string folder = kept && *kept ? kept : temp.path() + "/samples";
  std::filesystem::create_directories(folder);
  const Sample samples[] = {{"report_tables.xlsx", ReportLikeTables},
                            {"many_sheets.xlsx", ManySheetsAndNames},
                            {"large_sheet.xlsx", LargeSheet},
                            {"edge_texts.xlsx", EdgeTexts},
                            {"rich_texts.xlsx", RichTexts}};
  std::vector<std::string> paths;
  for (const Sample& sample : samples) {
    Workbook book;
    sample.fill(book);
    paths.push_back(folder + "/" + sample.file);
    Check(SaveXlsx(book, com::Widen(paths.back()), true));
  }
  // Every file is checked against the schemas; an empty string means no problems were found.
  for (const std::string& path : paths) EXPECT_EQ(testing::OoxmlProblems(path), "") << path;
  // One LibreOffice start for every file.
  EXPECT_EQ(testing::LibreOfficeProblems(paths, temp.File("converted"), temp.path()), "");
}

}  // namespace
}  // namespace tabulyx::office::spreadsheet
