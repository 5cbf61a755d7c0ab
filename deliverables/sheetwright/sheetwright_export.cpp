// The Excel export's checks and its run of the Office engine's Excel.
#include "deliverables/sheetwright/sheetwright_export.h"

#include <array>

#include "deliverables/common/engine_failure.h"
#include "deliverables/sheetwright/excel_renderer_object.h"
#include "deliverables/sheetwright/sheetwright_info.h"
#include "framework/messages/dm_format.h"
#include "framework/messages/message_library.h"
#include "framework/office/chart_template_check.h"
#include "framework/office/office_generation.h"
#include "framework/office/renderer_failure.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/interrupt/stop_request.h"
#include "platform/office/excel/application.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "platform/office/vba/native_macros.h"
#include "platform/office/vba/renderer_modules.h"
#include "platform/registry/active_registry.h"

namespace tabulyx::deliverables {
namespace {

using office::vba::ComponentKind;
using office::vba::RendererModule;

// The renderer's macro modules, in the order they are added.
const std::array<RendererModule, 3>& Modules() {
  static const std::array<RendererModule, 3> modules = {{
      {"SCRIPT", 106, u"ExcelExport", ComponentKind::StandardModule},
      {"SCRIPT", 107, u"CTableRender", ComponentKind::ClassModule},
      {"SCRIPT", 110, u"CChartBlock", ComponentKind::ClassModule},
  }};
  return modules;
}

constexpr const char16_t* kPrintingOptions[] = {u"Repeat Axes", u"Fit to page", u"None"};

}  // namespace

CSheetwrightExport::CSheetwrightExport() : COfficeExport(SheetwrightInfo()) {}

com::HRESULT CSheetwrightExport::ValidateSettings() {
  std::u16string option;
  if (com::Failed(properties().GetString(u"PrintingOption", &option))) return com::S_OK;
  for (const char16_t* valid : kPrintingOptions) {
    if (com::EqualsIgnoreCase(option, valid)) return com::S_OK;
  }
  properties().SetString(u"PrintingOption", kPrintingOptions[0]);
  if (IsInteractive()) {
    auto box = framework::NewMessage(info().module, com::E_FAIL);
    box->Format(kMsgInvalidPrintingOptionBox, {option});
    ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  return Fail(com::E_FAIL, kMsgInvalidPrintingOption, {option}, false);
}

com::HRESULT CSheetwrightExport::CheckBeforeDestination() {
  return framework::CheckChartTemplate(*this, {kMsgChartTemplatesNeedOffice2007, kMsgChartTemplateMissing});
}

com::HRESULT CSheetwrightExport::FindExcel(com::CLSID* clsid) {
  if (com::Failed(activation::ClsidFromProgId(u"Excel.Application", clsid))) {
    // A registry file that cannot be read is not a missing Excel: say why.
    if (const std::string problem = registry::ActiveRegistryProblem(); !problem.empty())
      return FailWithText(com::HresultFromWin32(com::win32::ERROR_BADDB), com::Widen(problem));
    return Fail(com::E_FAIL, kMsgExcelNotFound, {});
  }
  // The engine writes Excel 2007 workbooks only: a registry naming an older
  // Excel would have the workbook saved as ".xls", which it cannot write.
  if (!framework::IsOffice2007OrLater()) return Fail(com::E_FAIL, kMsgLegacyExcel, {});
  return com::S_OK;
}

com::HRESULT CSheetwrightExport::Render(const com::Variant& tables_xml, com::Variant* result) {
  const bool office_2007 = framework::IsOffice2007OrLater();
  com::CLSID clsid;
  if (com::HRESULT hr = FindExcel(&clsid); com::Failed(hr)) return hr;
  office::excel::Application excel;
  bool hide = true, launch = false;
  properties().GetBool(u"HideApplication", &hide);
  properties().GetBool(u"LaunchApplication", &launch);
  excel.visible = !hide;
  if (!hide) excel.interactive = false;  // the user cannot disturb the export
  excel.display_alerts = false;
  excel.sheets_in_new_workbook = 1;
  office::excel::Workbook& workbook = excel.AddWorkbook();

  office::vba::VbProject* project = nullptr;
  if (!workbook.VBProject(&project).ok()) {
    return ReportVbaAccessDenied(framework::kExcelVbaAccessMessages, office_2007, [&] { excel.Quit(); });
  }
  if (office::Status added = office::vba::AddRendererModules(*project, info().module.module, Modules());
      !added.ok()) {
    office::vba::RemoveRendererModules(*project, Modules());
    excel.Quit();
    return FailWithError(EngineFailure(added), kMsgMacrosNotAdded, {});
  }
  std::u16string settings;
  if (com::HRESULT hr = properties().GetXml(&settings); com::Failed(hr)) {
    excel.Quit();
    return hr;
  }
  office::Status ran;
  {
    const office::vba::NativeMacroRegistration renderer(u"ExcelRenderer", ExcelRendererObject());
    // The macro gets this object to call back; it lives longer than the run.
    const std::shared_ptr<com::IDispatch> self(Dispatch(), [](com::IDispatch*) {});
    ran = excel.Run(u"ExcelExport.Export", {com::Variant::Dispatch(self), tables_xml, com::Variant::Str(std::move(settings))});
  }
  office::vba::RemoveRendererModules(*project, Modules());
  if (!ran.ok()) {
    excel.Quit();
    // Stopped by a signal: the export says so itself.
    if (interrupt::StopRequested()) return com::E_ABORT;
    // A workbook the renderer could not finish is never saved over the
    // destination: what the user had stays.
    return framework::ReportRendererFailure(
        *this, {ran.code(), com::Widen(ran.message()), com::Widen(ran.source())}, kMsgExportScriptFailed);
  }

  std::u16string destination;
  properties().GetString(u"Destination", &destination);
  if (office::Status saved = office::spreadsheet::SaveXlsx(workbook.book(), destination, true); !saved.ok()) {
    excel.Quit();
    return FailWithError(EngineFailure(saved), kMsgCannotSave, {destination});
  }
  excel.Quit();
  // Opened once the export's files are in place.
  if (launch) fs::LaunchAssociated(destination);
  if (result) *result = com::Variant();
  return com::S_OK;
}

}  // namespace tabulyx::deliverables
