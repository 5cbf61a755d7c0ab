// The native side of the Excel renderer's entry macro.
#include "deliverables/sheetwright/excel_renderer_object.h"

#include "deliverables/sheetwright/sheetwright_info.h"
#include "excel/export_callbacks.h"
#include "excel/table_renderer.h"
#include "platform/resources/string_table.h"
#include "platform/com/variant.h"
#include "platform/office/excel/application.h"
#include "platform/office/spreadsheet/auto_fit.h"
#include "tables_xml/render_error.h"

namespace tabulyx::deliverables {
namespace {

const std::u16string& TextArgument(const std::vector<com::Variant*>& args, size_t i) {
  static const std::u16string empty;
  return args.size() > i && args[i] && args[i]->type() == com::VT_BSTR ? args[i]->str() : empty;
}

com::Variant Export(std::vector<com::Variant*>& args) {
  office::excel::Application* excel = office::excel::Application::Current();
  if (!excel || !excel->ActiveWorkbook()) tables_xml::RaiseMacroError(u"ExcelExport.Export", u"Invalid object");
  if (args.size() < 3 || !args[0] || args[0]->type() != com::VT_DISPATCH || args[2]->type() != com::VT_BSTR)
    tables_xml::RaiseMacroError(u"ExcelExport.Export", u"Invalid arguments");
  if (args[1]->type() != com::VT_BSTR) tables_xml::RaiseMacroError(u"CRenderTable.Render", u"Tables XML is NULL");
  excel::DispatchExportCallbacks exporter(args[0]->dispatch().get());
  excel::ExcelEnvironment env;
  env.workbook = &excel->ActiveWorkbook()->book();
  env.paste_html = [excel](office::spreadsheet::Worksheet& sheet, int row, int column) {
    return excel->PasteHtml(sheet, row, column);
  };
  env.auto_fit_column = [](office::spreadsheet::Worksheet& sheet, int column) {
    (void)office::spreadsheet::AutoFitColumns(sheet, column, column);
  };
  env.auto_fit_rows = [](office::spreadsheet::Worksheet& sheet, int first, int last) {
    (void)office::spreadsheet::AutoFitRows(sheet, first, last);
  };
  env.document_word = [](std::uint32_t id, std::int32_t locale_id) {
    return res::DocumentString(SheetwrightInfo().module.module, id, locale_id,
                                     res::TextTable::kDocumentWords);
  };
  excel::TableRenderer renderer(TextArgument(args, 2), exporter, env);
  renderer.Render(TextArgument(args, 1));
  return com::Variant();
}

}  // namespace

std::shared_ptr<const script::NativeObject> ExcelRendererObject() {
  static const std::shared_ptr<const script::NativeObject> object = [] {
    auto o = std::make_shared<script::NativeObject>();
    o->AddMethod(u"Export", &Export);
    return o;
  }();
  return object;
}

}  // namespace tabulyx::deliverables
