// The Excel exporter as a host drives it: created by program id through
// the registry, settings put and Export called by late binding; the
// workbook read back from the file.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "tests/plugins/plugin_fixture.h"
#include "tests/support/office_conformance.h"

namespace tabulyx {
namespace {

using office::spreadsheet::CellValue;

class ExcelExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::LoadLibrary("Sheetwright.so").register_server(), com::S_OK);
    com::CLSID clsid;
    ASSERT_EQ(activation::ClsidFromProgId(u"Sheetwright.Export", &clsid), com::S_OK);
    ASSERT_EQ(activation::CreateInstance(clsid, nullptr, com::IID_IDispatch, reinterpret_cast<void**>(&object_)),
              com::S_OK);
  }
  void TearDown() override {
    if (object_) object_->Release();
  }
  com::HRESULT Call(const std::u16string& name, std::uint16_t flags, std::vector<com::Variant> args,
                    com::ExcepInfo* excep) {
    com::DISPID id = 0;
    if (com::HRESULT hr = object_->GetIDsOfNames(name, 0, &id); com::Failed(hr)) return hr;
    com::DispParams params;
    for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);
    if (flags == com::DISPATCH_PROPERTYPUT) params.named_args = {com::DISPID_PROPERTYPUT};
    com::Variant result;
    return object_->Invoke(id, 0, flags, params, &result, excep);
  }
  std::u16string Example(const char* name) {
    return com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name));
  }

  testing::ScratchMachineRegistry scratch_;
  testing::TempDir dir_;
  com::IDispatch* object_ = nullptr;
};

TEST_F(ExcelExportTest, TheReportBecomesAWorkbookOfTablesAndChartSheets) {
  const std::u16string settings = u"<properties><property><name>Destination</name><type>8</type><value>" +
                                  dir_.WFile("report") + u"</value></property></properties>";
  com::ExcepInfo excep;
  ASSERT_EQ(Call(u"PropertiesXml", com::DISPATCH_PROPERTYPUT, {com::Variant::Str(settings)}, &excep), com::S_OK);
  ASSERT_EQ(Call(u"Export", com::DISPATCH_METHOD, {com::Variant::Str(Example("report_en_1033.xml"))}, &excep),
            com::S_OK)
      << com::Narrow(excep.description);
  office::spreadsheet::XlsxWorkbook book;
  ASSERT_TRUE(office::spreadsheet::ReadXlsxFile(dir_.WFile("report.xlsx"), book).ok());
  ASSERT_GE(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, "T1");
  EXPECT_EQ(book.sheets[1].name, "T1_Ch");
  // The first header annotation, pasted as formatted text: its words.
  const auto* title = book.sheets[0].Cell(1, 1);
  ASSERT_TRUE(title);
  EXPECT_NE(title->value.text.find("Unprompted brand awareness"), std::string::npos) << title->value.text;
  // Its bold, plain and italic parts stay apart as runs of one face and size.
  ASSERT_EQ(title->runs.size(), 3u) << title->value.text;
  EXPECT_EQ(title->runs[0].text, "Q1.");
  EXPECT_TRUE(title->runs[0].font.bold);
  EXPECT_FALSE(title->runs[1].font.bold || title->runs[1].font.italic) << title->runs[1].text;
  EXPECT_TRUE(title->runs[2].font.italic);
  EXPECT_FALSE(title->runs[2].font.bold);
  for (const auto& run : title->runs) EXPECT_EQ(run.font.size, 12) << run.text;
  // Somewhere below, the numbers are numbers.
  size_t numbers = 0;
  for (const auto& [at, cell] : book.sheets[0].cells) numbers += cell.value.kind == CellValue::Kind::Number;
  EXPECT_GT(numbers, 20u);
  // The table's charts are native chart parts on its chart sheet.
  ASSERT_FALSE(book.sheets[1].chart_xml.empty());
  EXPECT_NE(book.sheets[1].chart_xml[0].find("<c:barChart>"), std::string::npos);
  // As readers meet it: valid parts, and LibreOffice opens it.
  EXPECT_EQ(testing::OoxmlProblems(dir_.File("report.xlsx")), "");
  EXPECT_EQ(testing::LibreOfficeProblems({dir_.File("report.xlsx")}, dir_.File("pdf"), dir_.path()), "");
}

}  // namespace
}  // namespace tabulyx
