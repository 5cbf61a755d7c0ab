// The HTML export's checks and render step.
#include "deliverables/webwright/webwright_export.h"

#include "deliverables/webwright/webwright_info.h"
#include "framework/messages/message_library.h"
#include "platform/resources/string_table.h"
#include "html/charts/chart_writer.h"
#include "html/grid_writer.h"
#include "html/settings_validation.h"
#include "html/sheet_file.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::deliverables {
namespace {

// Property names used more than once below.
constexpr char16_t kChartingProgId[] = u"ChartingProgId";
constexpr char16_t kDisplayOption[] = u"DisplayOption";

bool IsRegistered(const std::u16string& prog_id) {
  com::CLSID clsid;
  // An empty ProgID counts as unregistered without any lookup. Otherwise it is registered only
  // when its CLSID can be found.
  return !prog_id.empty() && com::Succeeded(activation::ClsidFromProgId(prog_id, &clsid));
}

}  // namespace

html::RendererServices WebwrightRendererServices() {
  // The callbacks capture the module name by value, so they stay usable after this function
  // returns. A new set is built on each call.
  html::RendererServices services;
  const std::string module = WebwrightInfo().module.module;
  // Style sheets are the module's "STYLESHEET" text resources, looked up by id.
  services.sheets = [module](std::uint32_t id) { return res::LoadTextResource(module, "STYLESHEET", id); };
  // The words written into the pages are in the report's language,
  // whoever exports it.
  services.document_string = [module](std::uint32_t id, std::int32_t locale_id) {
    return res::DocumentString(module, id, locale_id);
  };
  services.write_grid = &html::WriteTableGrid;
  services.write_charts = [module](const document::Document& doc, const document::Table& table, html::PageWriter& w,
                                   const html::PictureFolder& pictures) {
    // The inner lookup is bound to this document's locale_id, so the chart writer only passes
    // string ids.
    return html::WriteCharts(doc, table, w, pictures, [&module, &doc](std::uint32_t id) {
      return res::DocumentString(module, id, doc.locale_id);
    });
  };
  services.format_message = [](std::uint32_t id, const framework::Inserts& inserts) {
    // Messages come from the module's library under E_FAIL, and only their text is returned to the
    // renderer.
    auto message = framework::NewMessage(WebwrightInfo().module, com::E_FAIL);
    message->Format(id, inserts);
    return message->GetText();
  };
  return services;
}

CWebwrightExport::CWebwrightExport() : CExport(WebwrightInfo()) {}

com::HRESULT CWebwrightExport::Report(const html::HtmlError& error) {
  // The sheet file written beside the pages is the export's own step.
  if (error.message_id == html::kMsgSheetExportFailed)
    return FailWithError(framework::CDMComError(error.hr, error.cause), error.message_id, error.inserts, false);
  // Whatever the renderer failed at (the sheet it reads, the pages and
  // charts it writes) is reported as the renderer reports it.
  return html::ReportRendererError(WebwrightRendererMessages(), error);
}

com::HRESULT CWebwrightExport::ValidateSettings() {
  auto failure = html::ValidateHtmlSettings(properties());
  // No failure means the settings stand.
  if (!failure) return com::S_OK;
  // The box is shown only when it has a message of its own and the export is interactive.
  if (failure->box_message_id != 0 && IsInteractive()) {
    auto box = framework::NewMessage(info().module, com::E_FAIL);
    box->Format(failure->box_message_id, failure->box_inserts);
    ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  // A failure without a message id returns its HRESULT as it is, with no message recorded.
  if (failure->error.message_id == 0) return failure->error.hr;
  return Fail(failure->error.hr, failure->error.message_id, failure->error.inserts, false);
}

com::HRESULT CWebwrightExport::CheckChartComponent() {
  std::u16string option;
  // A DisplayOption that cannot be read stops the export. A ChartingProgId that cannot be read is
  // left empty and counts as unregistered.
  if (com::HRESULT hr = properties().GetString(kDisplayOption, &option); com::Failed(hr)) return hr;
  if (com::EqualsIgnoreCase(option, u"Table Only")) return com::S_OK;
  std::u16string prog_id;
  properties().GetString(kChartingProgId, &prog_id);
  if (IsRegistered(prog_id)) return com::S_OK;
  // Tried in this order. The first registered one is written to ChartingProgId, and the result of
  // that write is returned.
  for (const char16_t* candidate : {u"OWC11.ChartSpace", u"OWC10.ChartSpace", u"OWC.Chart"}) {
    if (IsRegistered(candidate)) return properties().SetString(kChartingProgId, candidate);
  }
  if (IsInteractive()) {
    auto box = framework::NewMessage(info().module, com::E_FAIL);
    box->Format(kMsgChartsNeedComponent);
    ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  // "Chart Only" has nothing to fall back to, so it fails. Any other option, such as "Chart and
  // Table", is changed to "Table Only" in the properties and the export goes on.
  if (com::EqualsIgnoreCase(option, u"Chart Only")) return Fail(com::E_FAIL, kMsgChartsNeedComponent, {}, false);
  return properties().SetString(kDisplayOption, u"Table Only");
}

com::HRESULT CWebwrightExport::Render(const com::Variant& tables_xml, com::Variant* result) {
  // Runs before LoadSettings, so a DisplayOption switched to "Table Only" is what the renderer
  // reads.
  if (com::HRESULT hr = CheckChartComponent(); com::Failed(hr)) return hr;
  html::HtmlRenderer renderer(WebwrightRendererServices());
  html::LoadSettings(properties(), renderer.settings());
  html::SheetFile sheet;
  // The style sheet is prepared before any page is written, so a sheet that cannot be read stops
  // the export with no files written.
  if (auto failure = html::PrepareSheet(renderer.settings(), WebwrightRendererServices().sheets, sheet))
    return Report(*failure);
  // Copied from the loaded settings, because the sheet file, the logo and the launch all need it
  // after the render.
  const std::u16string destination = renderer.settings().destination;
  if (auto failure = renderer.Render(tables_xml.str(), html::PageTarget{destination, nullptr})) return Report(*failure);
  // A sheet file is written beside the pages only when PrepareSheet named one.
  if (!sheet.name.empty()) {
    if (auto failure = html::WriteSheetFile(destination, sheet)) return Report(*failure);
  }
  if (renderer.settings().display_logo) {
    // The pages link "logo.png" beside them; a logo the user put there stays.
    const std::u16string logo = fs::Join(fs::FolderPart(destination), u"logo.png");
    if (!fs::Exists(logo)) {
      if (auto picture = res::FindResource(info().module.module, "PICTURE", kLogoResource))
        fs::WriteFileReplacing(logo, *picture, false);  // a failure here is not the export's
    }
  }
  // The browser is launched only after the pages, the sheet file and the logo are in place.
  if (renderer.settings().launch_application) fs::LaunchAssociated(destination);
  if (result) *result = com::Variant();
  return com::S_OK;
}

}  // namespace tabulyx::deliverables
