// A workbook written as .xlsx and read back: what a user opening the file
// would find in every cell, format, style, merge, size and setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/office/package/package_reader.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::spreadsheet {
namespace {

using ::testing::HasSubstr;

class XlsxRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(book.AddWorksheet("T1", &sheet).ok()); }
  // Writes the workbook and reads it back.
  XlsxWorkbook WrittenAndRead() {
    // The workbook is written into memory with no file and the bytes are then parsed; failures are
    // reported non-fatally, so each test still sees whatever was read.
    std::string bytes;
    Status written = XlsxBytes(book, bytes);
    EXPECT_TRUE(written.ok()) << written.message();
    XlsxWorkbook read;
    Status status = ReadXlsx(bytes, read);
    EXPECT_TRUE(status.ok()) << status.message();
    return read;
  }
  // The workbook is written again and one package part is extracted by name, so tests can check
  // the raw XML instead of the parsed model.
  std::string Part(std::string_view name) {
    std::string bytes, part;
    EXPECT_TRUE(XlsxBytes(book, bytes).ok());
    package::PackageReader reader;
    EXPECT_TRUE(reader.Open(bytes).ok());
    EXPECT_TRUE(reader.ReadPart(name, part).ok());
    return part;
  }
  Workbook book;
  Worksheet* sheet = nullptr;
};

TEST_F(XlsxRoundTripTest, ValuesFormulasAndTextsReadBack) {
  struct Case {
    int row;
    CellValue value;
  } texts[] = {
      {1, CellValue::Text("Total")},
      {2, CellValue::Text("  leading and trailing  ")},
      {3, CellValue::Text("two\nlines\r\nand a tab\t")},
      {4, CellValue::Text("bell \x07 and _x0041_ kept")},
      {5, CellValue::Text("中文 & <markup> \"quoted\"")},
      {6, CellValue::Number(-0.1)},
      {7, CellValue::Number(1e21)},
      {8, CellValue::Number(123456789.125)},
  };
  // The rows mix texts that need care in XML and numbers that test precision. The texts hold
  // surrounding spaces, line breaks and tabs, a control character, a literal that looks like the
  // format's _xHHHH_ escape and must survive as typed, and markup characters with quotes. The
  // numbers are a negative fraction, 1e21, and a value with an exact binary fraction.
  for (const Case& c : texts) {
    // Each case holds one kind of value, so the setter is chosen by that kind.
    ASSERT_TRUE((c.value.kind == CellValue::Kind::Text ? sheet->SetText(c.row, 1, c.value.text)
                                                       : sheet->SetNumber(c.row, 1, c.value.number)).ok());
  }
  // Formulas keep their text as written, whether in A1 or R1C1 style and with quoted or unquoted
  // sheet names; the first two also carry cached values, one a number and one a text.
  ASSERT_TRUE(sheet->SetFormula(1, 2, "='T1'!$A$6", CellValue::Number(-0.1)).ok());
  ASSERT_TRUE(sheet->SetFormula(2, 2, "=T1!R1C1&\"<x>\"", CellValue::Text("Total<x>")).ok());
  ASSERT_TRUE(sheet->SetFormula(3, 2, "=A1").ok());
  const XlsxWorkbook read = WrittenAndRead();
  ASSERT_EQ(read.sheets.size(), 1u);
  const XlsxSheet& t1 = read.sheets[0];
  EXPECT_EQ(t1.name, "T1");
  for (const Case& c : texts) {
    SCOPED_TRACE(c.row);
    ASSERT_NE(t1.Cell(c.row, 1), nullptr);
    EXPECT_EQ(t1.Cell(c.row, 1)->value, c.value);
  }
  EXPECT_EQ(t1.Cell(1, 2)->formula, "='T1'!$A$6");
  EXPECT_EQ(t1.Cell(1, 2)->value, CellValue::Number(-0.1));
  EXPECT_EQ(t1.Cell(2, 2)->formula, "=T1!R1C1&\"<x>\"");
  EXPECT_EQ(t1.Cell(2, 2)->value, CellValue::Text("Total<x>"));
  EXPECT_EQ(t1.Cell(3, 2)->value, CellValue{}) << "no cached value";
}

TEST_F(XlsxRoundTripTest, SharedStringsAreKeptOnce) {
  // Odd rows hold "odd" and even rows "even", so 100 cells need only two shared strings, and the
  // last cell must still resolve to the right one.
  for (int row = 1; row <= 100; ++row) ASSERT_TRUE(sheet->SetText(row, 1, row % 2 ? "odd" : "even").ok());
  EXPECT_THAT(Part("/xl/sharedStrings.xml"), HasSubstr("uniqueCount=\"2\""));
  EXPECT_EQ(WrittenAndRead().sheets[0].Cell(100, 1)->value, CellValue::Text("even"));
}

TEST_F(XlsxRoundTripTest, FormatsReadBack) {
  // The change sets every part a cell format has: the number format, font, fill, alignment with
  // rotation, wrap, indent and shrink, and two borders.
  const FormatChange change{.number_format = "0.0%",
                            .font_name = "Arial",
                            .font_size = 7.5,
                            .bold = true,
                            .italic = true,
                            .font_color = Rgb(0x112233),
                            .fill = Rgb(0xFFFF00),
                            .horizontal = HorizontalAlignment::Center,
                            .vertical = VerticalAlignment::Top,
                            .orientation = 90,
                            .wrap = true,
                            .indent = 1,
                            .shrink = true,
                            .top = BorderLine::Thin,
                            .right = BorderLine::Thin};
  ASSERT_TRUE(sheet->SetNumber(1, 1, 0.5).ok());
  // A1 has a value and B2 has none, yet both must come back with the full format.
  ASSERT_TRUE(sheet->Format({1, 1, 2, 2}, change).ok());
  // A text number format with a negative rotation, which must come back as -45.
  ASSERT_TRUE(sheet->Format({3, 1, 3, 1}, {.number_format = "@", .orientation = -45}).ok());
  const XlsxWorkbook read = WrittenAndRead();
  const XlsxSheet& t1 = read.sheets[0];
  // The expected format is what the change makes of a default format, so every part the change
  // leaves out must come back at its default.
  CellFormat expected = change.ApplyTo(CellFormat{});
  for (auto [row, column] : {std::pair{1, 1}, {2, 2}}) {
    ASSERT_NE(t1.Cell(row, column), nullptr) << "empty formatted cells are written";
    EXPECT_EQ(t1.Cell(row, column)->format, expected);
    EXPECT_EQ(t1.Cell(row, column)->style_name, "Normal");
  }
  EXPECT_EQ(t1.Cell(3, 1)->format.number_format, "@");
  EXPECT_EQ(t1.Cell(3, 1)->format.alignment.orientation, -45);
}

TEST_F(XlsxRoundTripTest, NamedStylesKeepTheirIncludeFlags) {
  int header = -1;
  ASSERT_TRUE(book.AddStyle("Header", &header).ok());
  NamedStyle& style = book.style(header);
  // Four of the six include flags are turned off, while font and alignment stay included.
  style.include_number = style.include_border = style.include_patterns = style.include_protection = false;
  style.format.font = {.name = "Arial", .size = 12};
  style.format.alignment.horizontal = HorizontalAlignment::Left;
  ASSERT_TRUE(sheet->SetText(1, 1, "Title").ok());
  ASSERT_TRUE(sheet->Format({1, 1, 1, 1}, {.number_format = "@"}).ok());
  // The cell's own "@" survives the style because the style excludes number formats, while the
  // font size and alignment come from the style.
  ASSERT_TRUE(sheet->ApplyStyle({1, 1, 1, 1}, header).ok());
  const XlsxWorkbook read = WrittenAndRead();
  // The read model lists the built-in Normal style first, then the user's style.
  ASSERT_EQ(read.styles.size(), 2u);
  EXPECT_EQ(read.styles[0].name, "Normal");
  EXPECT_TRUE(read.styles[0].builtin);
  const NamedStyle& h = read.styles[1];
  EXPECT_EQ(h.name, "Header");
  EXPECT_FALSE(h.builtin);
  EXPECT_FALSE(h.include_number);
  EXPECT_TRUE(h.include_font);
  EXPECT_TRUE(h.include_alignment);
  EXPECT_FALSE(h.include_border);
  EXPECT_FALSE(h.include_patterns);
  EXPECT_FALSE(h.include_protection);
  EXPECT_EQ(h.format.font.size, 12);
  const XlsxCell* cell = read.sheets[0].Cell(1, 1);
  EXPECT_EQ(cell->style_name, "Header");
  EXPECT_EQ(cell->format.number_format, "@");
  EXPECT_EQ(cell->format.font.size, 12);
  EXPECT_EQ(cell->format.alignment.horizontal, HorizontalAlignment::Left);
}

TEST_F(XlsxRoundTripTest, MergesSizesPageSetupAndIgnoredErrorsReadBack) {
  Worksheet* second = nullptr;
  ASSERT_TRUE(book.AddWorksheet("T1_Ch", &second).ok());
  ASSERT_TRUE(sheet->Merge({1, 1, 2, 3}).ok());
  ASSERT_TRUE(sheet->SetDefaultRowHeight(12.75).ok());
  ASSERT_TRUE(sheet->SetDefaultColumnWidth(8.43).ok());
  ASSERT_TRUE(sheet->SetColumnWidth(2, 3, 20).ok());
  ASSERT_TRUE(sheet->SetRowHeight(4, 4, 25.5).ok());
  ASSERT_TRUE(sheet->IgnoreNumberStoredAsText({5, 1, 5, 2}).ok());
  // The second sheet prints landscape and fitted to a page, repeating rows 4 to 5 and columns 1 to
  // 2, while the first sheet repeats only row 3.
  second->page_setup() = {.landscape = true, .fit_to_page = true, .title_rows = {{4, 5}}, .title_columns = {{1, 2}}};
  sheet->page_setup().title_rows = {{3, 3}};
  // Index 1 makes T1_Ch the active sheet.
  ASSERT_TRUE(book.SetActiveSheet(1).ok());
  const XlsxWorkbook read = WrittenAndRead();
  const XlsxSheet& t1 = read.sheets[0];
  EXPECT_THAT(t1.merges, ::testing::ElementsAre(CellRange{1, 1, 2, 3}));
  EXPECT_EQ(t1.default_row_height, 12.75);
  EXPECT_EQ(t1.column_widths.at(2), 20);
  EXPECT_EQ(t1.column_widths.at(3), 20);
  // Column 1 keeps the default width and so gets no entry of its own.
  EXPECT_FALSE(t1.column_widths.contains(1));
  EXPECT_EQ(t1.row_heights.at(4), 25.5);
  EXPECT_EQ(t1.number_as_text_ignored, (std::set<std::pair<int, int>>{{5, 1}, {5, 2}}));
  EXPECT_FALSE(t1.landscape);
  EXPECT_TRUE(read.sheets[1].landscape);
  EXPECT_TRUE(read.sheets[1].fit_to_page);
  EXPECT_EQ(read.active_sheet, 1u);
  // Print titles become one _xlnm.Print_Titles defined name for each sheet that has them. In the
  // formula, columns come before rows, joined by a comma, and the name is scoped by the sheet's
  // index.
  ASSERT_EQ(read.defined_names.size(), 2u);
  EXPECT_EQ(read.defined_names[0].name, "_xlnm.Print_Titles");
  EXPECT_EQ(read.defined_names[0].formula, "'T1'!$3:$3");
  EXPECT_EQ(read.defined_names[0].sheet, 0u);
  EXPECT_EQ(read.defined_names[1].formula, "'T1_Ch'!$A:$B,'T1_Ch'!$4:$5");
  EXPECT_EQ(read.defined_names[1].sheet, 1u) << "the sheet's position";
}

TEST_F(XlsxRoundTripTest, WholeSheetFormattingIsWrittenAsColumnStyles) {
  ASSERT_TRUE(sheet->SetColumnWidth(2, 2, 30).ok());
  // Formatting the whole sheet is written as column styles covering all 16,384 columns. Column 1
  // and columns 3 to 16384 get width 9.140625 and style 1, while column 2 keeps its own width,
  // with the requested 30 written as 30.7109375.
  ASSERT_TRUE(sheet->Format(CellRange::WholeSheet(), {.font_color = Rgb(0xFFFFFF)}).ok());
  const std::string xml = Part("/xl/worksheets/sheet1.xml");
  EXPECT_THAT(xml, HasSubstr("<col min=\"1\" max=\"1\" width=\"9.140625\" style=\"1\"/>"));
  EXPECT_THAT(xml, HasSubstr("<col min=\"2\" max=\"2\" width=\"30.7109375\""));
  EXPECT_THAT(xml, HasSubstr("<col min=\"3\" max=\"16384\" width=\"9.140625\" style=\"1\"/>"));
}

// The chart model reads the sheet's cells for its caches.
drawingml::CellReader ReaderOf(const Worksheet& sheet) {
  // The lambda holds the worksheet by reference, so it must not outlive the sheet; numbers and
  // texts map to the chart model's value, and any other kind, empty included, maps to
  // std::monostate.
  return [&sheet](int row, int column) -> drawingml::CellValue {
    const CellValue value = sheet.ValueAt(row, column);
    if (value.kind == CellValue::Kind::Number) return value.number;
    if (value.kind == CellValue::Kind::Text) return value.text;
    return std::monostate();
  };
}

TEST_F(XlsxRoundTripTest, ChartObjectsAreWrittenInTheSheetsDrawing) {
  Worksheet* charts = nullptr;
  ASSERT_TRUE(book.AddWorksheet("T1_Ch", &charts).ok());
  // The chart data is a 2-by-3 block: headers in row 1 from column B, the label Base in A2, and
  // the values 45 and 55 in B2:C2.
  ASSERT_TRUE(charts->SetText(1, 2, "Male").ok());
  ASSERT_TRUE(charts->SetText(1, 3, "Female").ok());
  ASSERT_TRUE(charts->SetText(2, 1, "Base").ok());
  ASSERT_TRUE(charts->SetNumber(2, 2, 45).ok());
  ASSERT_TRUE(charts->SetNumber(2, 3, 55).ok());
  for (int n = 1; n <= 2; ++n) {
    drawingml::Chart chart;
    // The two charts get different types, and the second is placed 250 further along than the
    // first; the checks below expect a bar chart first and a pie chart second.
    ASSERT_TRUE(chart.SetType(n == 1 ? 51 : 5).ok());
    // Reading A1:C2 by rows takes the values from B2:C2, the reference the first chart's XML must
    // carry.
    ASSERT_TRUE(chart.SetSourceDataByRows({"T1_Ch", {1, 1, 2, 3}}, ReaderOf(*charts)).ok());
    ASSERT_TRUE(charts->AddChart({"Chart " + std::to_string(n), 20, 20 + 250.0 * (n - 1), 400, 230}, std::move(chart)).ok());
  }
  // A negative position is refused.
  EXPECT_FALSE(charts->AddChart({"Bad", -1, 0, 400, 230}).ok());
  const XlsxWorkbook read = WrittenAndRead();
  const XlsxSheet* sheet = read.Sheet("T1_Ch");
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->chart_xml.size(), 2u);
  EXPECT_THAT(sheet->chart_xml[0], HasSubstr("<c:barChart>"));
  EXPECT_THAT(sheet->chart_xml[0], HasSubstr("'T1_Ch'!$B$2:$C$2"));
  EXPECT_THAT(sheet->chart_xml[1], HasSubstr("<c:pieChart>"));
  EXPECT_THAT(sheet->drawing_xml, HasSubstr("<xdr:twoCellAnchor>"));
  EXPECT_THAT(sheet->drawing_xml, HasSubstr("name=\"Chart 2\""));
  // T1 has no charts, so it gets no drawing.
  EXPECT_TRUE(read.Sheet("T1")->drawing_xml.empty());
}

TEST_F(XlsxRoundTripTest, SameWorkbookSameBytes) {
  ASSERT_TRUE(sheet->SetText(1, 1, "x").ok());
  // Writing the same unchanged workbook twice must give identical bytes.
  std::string first, second;
  ASSERT_TRUE(XlsxBytes(book, first).ok());
  ASSERT_TRUE(XlsxBytes(book, second).ok());
  EXPECT_EQ(first, second);
}

// The sheets are written on worker threads and put in the package in turn:
// the bytes are those of a single thread, rich texts numbered in cell order
// across the sheets (a look first seen in a later sheet comes later), and
// the charts' drawings follow their sheets.
TEST_F(XlsxRoundTripTest, SheetsWrittenOnSeveralThreadsGiveTheBytesOfOneThread) {
  // The rich text has two runs: "Base:" in bold, then " all" with no font change of its own.
  const RichString base{{"Base:", {.bold = true}}, {" all", {}}};
  // Nine sheets are added, T2 to T10, each with 40 numbered rows; sheets 3, 6 and 9 also italicise
  // A1, and sheets 4 and 8 add a chart.
  for (int n = 1; n <= 9; ++n) {
    Worksheet* more = nullptr;
    ASSERT_TRUE(book.AddWorksheet("T" + std::to_string(n + 1), &more).ok());
    for (int row = 1; row <= 40; ++row) {
      ASSERT_TRUE(more->SetNumber(row, 2, row * n).ok());
      ASSERT_TRUE(more->SetText(row, 3, "row " + std::to_string(row)).ok());
    }
    ASSERT_TRUE(more->SetRichText(1, 1, base).ok());
    // In every third sheet the rich text shows in an italic cell: a look of
    // its own, numbered after the workbook's texts.
    if (n % 3 == 0) {
      FormatChange italic;
      italic.italic = true;
      ASSERT_TRUE(more->Format({1, 1, 1, 1}, italic).ok());
    }
    if (n % 4 == 0) {
      drawingml::Chart chart;
      ASSERT_TRUE(chart.SetType(51).ok());
      ASSERT_TRUE(chart.SetSourceDataByRows({more->name(), {1, 2, 2, 2}}, ReaderOf(*more)).ok());
      ASSERT_TRUE(more->AddChart({"Chart 1", 20, 20, 400, 230}, std::move(chart)).ok());
    }
  }
  std::string one, several;
  ::setenv("TABULYX_THREADS", "1", 1);
  // The environment variable sets the thread count between the two writes and is removed
  // afterwards, so later tests see no setting.
  ASSERT_TRUE(XlsxBytes(book, one).ok());
  ::setenv("TABULYX_THREADS", "3", 1);
  ASSERT_TRUE(XlsxBytes(book, several).ok());
  ::unsetenv("TABULYX_THREADS");
  EXPECT_EQ(one, several);

  XlsxWorkbook read;
  ASSERT_TRUE(ReadXlsx(several, read).ok());
  ASSERT_EQ(read.sheets.size(), 10u);
  for (int n = 1; n <= 9; ++n) {
    const XlsxSheet* written = read.Sheet("T" + std::to_string(n + 1));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->Cell(40, 2)->value, CellValue::Number(40 * n));
    EXPECT_EQ(written->Cell(40, 3)->value, CellValue::Text("row 40"));
    ASSERT_EQ(written->Cell(1, 1)->runs.size(), 2u);
    // Only the plain second run takes on the cell's italic, so it is italic just where n is 3, 6
    // or 9.
    EXPECT_EQ(written->Cell(1, 1)->runs[1].font.italic, n % 3 == 0);
    EXPECT_EQ(written->chart_xml.size(), n % 4 == 0 ? 1u : 0u);
  }
  // The shared strings come from a fresh write, and their entries must follow cell order across
  // all the sheets.
  const std::string shared = Part("/xl/sharedStrings.xml");
  ASSERT_NE(shared.find("<i/>"), std::string::npos);
  EXPECT_LT(shared.rfind("<si>"), shared.find("<i/>")) << "the italic look is the last entry";
}

TEST_F(XlsxRoundTripTest, ASaveIntoAMissingFolderFailsWithThePathAndLeavesNothing) {
  testing::TempDir dir;
  // The folder path does not exist, so the save must fail, name the full path in its message, and
  // create nothing in the temporary directory.
  Status saved = SaveXlsx(book, dir.WFile("no/such/folder/report.xlsx"), true);
  EXPECT_FALSE(saved.ok());
  EXPECT_THAT(saved.message(), HasSubstr(dir.File("no/such/folder/report.xlsx")));
  EXPECT_THAT(saved.message(), HasSubstr("cannot find the path"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // Saving directly into the existing directory then succeeds, and the file reads back.
  ASSERT_TRUE(SaveXlsx(book, dir.WFile("report.xlsx"), false).ok());
  XlsxWorkbook read;
  EXPECT_TRUE(ReadXlsxFile(dir.WFile("report.xlsx"), read).ok());
}

TEST_F(XlsxRoundTripTest, AWorkbookWithoutSheetsIsRefused) {
  Workbook empty;
  std::string bytes;
  EXPECT_THAT(XlsxBytes(empty, bytes).message(), HasSubstr("at least one worksheet"));
}

}  // namespace
}  // namespace tabulyx::office::spreadsheet
