// The native side of the Excel renderer's entry macro.
#include "deliverables/sheetwright/excel_renderer_object.h"

#include "deliverables/common/document_words.h"
#include "deliverables/common/renderer_arguments.h"
#include "deliverables/sheetwright/sheetwright_info.h"
#include "excel/export_callbacks.h"
#include "excel/table_renderer.h"
#include "platform/com/variant.h"
#include "platform/office/excel/application.h"
#include "platform/office/spreadsheet/auto_fit.h"
#include "tables_xml/render_error.h"

namespace tabulyx::deliverables {
namespace {

// Raises a macro error when there is no current Excel or no active workbook, then reads the
// arguments and renders into that workbook.
com::Variant Export(std::vector<com::Variant*>& args) {
  office::excel::Application* excel = office::excel::Application::Current();
  if (!excel || !excel->ActiveWorkbook()) tables_xml::RaiseMacroError(u"ExcelExport.Export", u"Invalid object");
  // The method and class names go into argument errors; a missing Tables XML raises the given
  // text.
  const RendererArguments given = ReadRendererArguments(args, u"ExcelExport.Export", u"CRenderTable", u"Tables XML is NULL");
  // Callbacks go to the export object passed as the macro's first argument.
  excel::DispatchExportCallbacks exporter(given.exporter);
  excel::ExcelEnvironment env;
  env.workbook = &excel->ActiveWorkbook()->book();
  // Captures the Application pointer; the environment is used only by the renderer below, which
  // ends with this call.
  env.paste_html = [excel](office::spreadsheet::Worksheet& sheet, int row, int column) {
    return excel->PasteHtml(sheet, row, column);
  };
  // The auto-fit results are discarded, so a failed fit does not stop the render.
  env.auto_fit_column = [](office::spreadsheet::Worksheet& sheet, int column) {
    (void)office::spreadsheet::AutoFitColumns(sheet, column, column);
  };
  env.auto_fit_rows = [](office::spreadsheet::Worksheet& sheet, int first, int last) {
    (void)office::spreadsheet::AutoFitRows(sheet, first, last);
  };
  // Document words come from Sheetwright's own module resources.
  env.document_word = DocumentWordsOf(SheetwrightInfo().module.module);
  excel::TableRenderer renderer(*given.properties_xml, exporter, env);
  renderer.Render(*given.tables_xml);
  return com::Variant();
}

}  // namespace

// Built once and shared; every macro call gets the same object, whose single method is Export.
std::shared_ptr<const script::NativeObject> ExcelRendererObject() {
  static const std::shared_ptr<const script::NativeObject> object = RendererObject(u"Export", &Export);
  return object;
}

}  // namespace tabulyx::deliverables
