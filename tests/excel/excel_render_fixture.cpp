// The Excel renderer over an in-memory workbook.
#include "tests/excel/excel_render_fixture.h"

#include <sstream>

#include "framework/office/html_plain_text.h"
#include "framework/office/locale_number.h"
#include "platform/com/bstr.h"
#include "tests/support/document_words.h"

namespace tabulyx::testing {

// Parses with the LCID last given to SetExportLcid.
com::Variant FakeExportCallbacks::ConvertLocaleStringToDouble(const std::u16string& text) {
  return framework::ConvertLocaleStringToDouble(text, static_cast<com::LCID>(lcid_));
}

std::u16string FakeExportCallbacks::GetTextFromHtml(const std::u16string& html) {
  return framework::TextFromHtml(html, text_document_);
}

// Builds the export property XML from a full set of defaults. Each change overwrites every default
// of the same name, and a name not among the defaults is appended. Every property is written with
// type 8.
std::u16string ExcelProperties(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::pair<std::string, std::string>> values = {
      {"ChartCategoryElements", "Per Variable"}, {"ChartCellItem", "ColPercent"},
      {"ChartSpecialElements", "Per Element"},   {"ChartType", "Clustered Column"},
      {"ChartTemplate", ""},                     {"ChartTemplateLocation", ""},
      {"Destination", ""},                       {"PrintingOption", "Repeat Axes"},
      {"AutoFitColumnWidths", "0"},              {"ChartColPropResults", "0"},
      {"ChartRowsAsSeries", "-1"},               {"DisplayAnnotations", "-1"},
      {"DisplayBorders", "-1"},                  {"DisplayCharts", "-1"},
      {"DisplayLastCategoryBase", "0"},          {"DisplaySeriesBase", "0"},
      {"FormatPercentageAxes", "0"},             {"HideApplication", "-1"},
      {"HideBaseElements", "0"},                 {"LaunchApplication", "0"},
      {"MergeColPropResults", "0"},              {"SplitCells", "0"},
      {"UseExcelStyles", "0"},                   {"UseElementLabels", "-1"},
      {"UseFormattedAnnotations", "-1"},         {"UseVariableLabels", "-1"},
      {"WrapLabelText", "-1"},
  };
  for (const auto& [name, value] : changes) {
    bool found = false;
    for (auto& v : values) {
      if (v.first == name) {
        v.second = value;
        found = true;
      }
    }
    if (!found) values.emplace_back(name, value);
  }
  std::string xml = "<properties>";
  for (const auto& [name, value] : values)
    xml += "<property><name>" + name + "</name><type>8</type><value>" + value + "</value></property>";
  return com::Widen(xml + "</properties>");
}

// The book starts with an empty "Sheet1" before the renderer runs, and the result of AddWorksheet
// is not used.
std::unique_ptr<ExcelRender> RenderExcel(const std::string& tables_xml,
                                         const std::vector<std::pair<std::string, std::string>>& changes) {
  auto render = std::make_unique<ExcelRender>();
  render->book = std::make_unique<office::spreadsheet::Workbook>();
  (void)render->book->AddWorksheet("Sheet1");
  excel::ExcelEnvironment env;
  env.workbook = render->book.get();
  env.document_word = SourceDocumentWords("sheetwright");
  excel::TableRenderer renderer(ExcelProperties(changes), render->exporter, env);
  renderer.Render(com::Widen(tables_xml));
  return render;
}

// Numbers are written with the default stream formatting, so 130 shows as "130". Cells that are
// neither number nor text show as "".
std::string Shown(const office::spreadsheet::Worksheet& sheet, int row, int column) {
  const office::spreadsheet::CellValue value = sheet.ValueAt(row, column);
  switch (value.kind) {
    case office::spreadsheet::CellValue::Kind::Number: {
      std::ostringstream out;
      out << value.number;
      return out.str();
    }
    case office::spreadsheet::CellValue::Kind::Text: return value.text;
    default: return "";
  }
}

}  // namespace tabulyx::testing
