// The PowerPoint export's checks and its run of the Office engine's PowerPoint.
#include "deliverables/slidewright/slidewright_export.h"

#include <array>

#include "deliverables/common/engine_failure.h"
#include "deliverables/slidewright/powerpoint_renderer_object.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "framework/messages/dm_format.h"
#include "framework/messages/message_library.h"
#include "framework/office/chart_template_check.h"
#include "framework/office/office_generation.h"
#include "framework/office/renderer_failure.h"
#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/interrupt/stop_request.h"
#include "platform/office/powerpoint/powerpoint_class.h"
#include "platform/office/vba/native_macros.h"
#include "platform/office/vba/renderer_modules.h"
#include "platform/registry/active_registry.h"

namespace tabulyx::deliverables {
namespace {

using office::powerpoint::WindowState;
using office::vba::ComponentKind;
using office::vba::RendererModule;

// The renderer's macro modules, in the order they are added.
const std::array<RendererModule, 3>& Modules() {
  static const std::array<RendererModule, 3> modules = {{
      {"SCRIPT", 215, u"PowerPointExport", ComponentKind::StandardModule},
      {"SCRIPT", 212, u"CTableRender", ComponentKind::ClassModule},
      {"SCRIPT", 214, u"CChartBlock", ComponentKind::ClassModule},
  }};
  return modules;
}

constexpr const char16_t* kDisplayOptions[] = {u"Chart Only", u"Chart and Table", u"Table and Chart", u"Table Only"};

}  // namespace

CSlidewrightExport::CSlidewrightExport() : COfficeExport(SlidewrightInfo()) {}

com::HRESULT CSlidewrightExport::ValidateSettings() {
  std::u16string option;
  if (com::Failed(properties().GetString(u"DisplayOption", &option))) return com::S_OK;
  for (const char16_t* valid : kDisplayOptions) {
    if (com::EqualsIgnoreCase(option, valid)) return com::S_OK;
  }
  properties().ResetToDefault(u"DisplayOption");
  if (IsInteractive()) {
    auto box = framework::NewMessage(info().module, com::E_FAIL);
    box->Format(kMsgPowerPointInvalidDisplayOptionBox, {option});
    ShowMessage(box->GetText(), ui::MB_ICONEXCLAMATION | ui::MB_OK);
  }
  return Fail(com::E_FAIL, kMsgInvalidPropertySetting, {option, u"DisplayOption"}, false);
}

com::HRESULT CSlidewrightExport::CheckBeforeDestination() {
  return framework::CheckChartTemplate(*this, {kMsgPowerPointChartTemplatesNeedOffice2007, kMsgPowerPointChartTemplateMissing});
}

com::HRESULT CSlidewrightExport::FindPowerPoint() {
  std::u16string prog_id;
  if (com::Failed(activation::ProgIdFromClsid(office::powerpoint::CLSID_PowerPointApplication, &prog_id))) {
    // A registry file that cannot be read is not a missing PowerPoint: say why.
    if (const std::string problem = registry::ActiveRegistryProblem(); !problem.empty())
      return FailWithText(com::HresultFromWin32(com::win32::ERROR_BADDB), com::Widen(problem));
    return Fail(com::E_FAIL, kMsgPowerPointNotFound, {});
  }
  // The engine writes PowerPoint 2007 presentations only: a registry naming
  // an older Office would have the presentation saved as ".ppt", which it
  // cannot write.
  if (!framework::IsOffice2007OrLater()) return Fail(com::E_FAIL, kMsgLegacyPowerPoint, {});
  return com::S_OK;
}

std::u16string CSlidewrightExport::EffectiveTemplate() {
  std::u16string path;
  properties().GetString(u"TemplateFileName", &path);
  if (path.empty() || !fs::Exists(path) || fs::IsDirectory(path)) return {};
  return path;
}

com::HRESULT CSlidewrightExport::Render(const com::Variant& tables_xml, com::Variant* result) {
  const bool office_2007 = framework::IsOffice2007OrLater();
  window_states_.clear();
  if (com::HRESULT hr = FindPowerPoint(); com::Failed(hr)) return hr;
  office::powerpoint::Application powerpoint;
  bool hide = true, launch = false;
  properties().GetBool(u"HideApplication", &hide);
  properties().GetBool(u"LaunchApplication", &launch);
  const auto quit = [&] {
    powerpoint.Quit();
    window_states_ = powerpoint.window_states();
  };

  // PowerPoint cannot work hidden: minimised is as hidden as it gets.
  powerpoint.SetVisible(true);
  if (hide) powerpoint.SetWindowState(WindowState::Minimized);
  office::powerpoint::Presentation* presentation = nullptr;
  const std::u16string design = EffectiveTemplate();
  const office::Status opened = design.empty()
                                    ? powerpoint.AddPresentation(/*with_window=*/true, &presentation)
                                    : powerpoint.OpenPresentation(design, /*read_only=*/false, /*untitled=*/true,
                                                                  /*with_window=*/true, &presentation);
  if (!opened.ok()) {
    quit();
    return FailWithError(EngineFailure(opened), kMsgPowerPointInitFailed, {});
  }

  office::vba::VbProject* project = nullptr;
  if (!presentation->VBProject(&project).ok())
    return ReportVbaAccessDenied(framework::kPowerPointVbaAccessMessages, office_2007, quit);
  if (office::Status added = office::vba::AddRendererModules(*project, info().module.module, Modules());
      !added.ok()) {
    office::vba::RemoveRendererModules(*project, Modules());
    quit();
    return FailWithError(EngineFailure(added), kMsgPowerPointMacrosNotAdded, {});
  }
  std::u16string settings;
  if (com::HRESULT hr = properties().GetXml(&settings); com::Failed(hr)) {
    quit();
    return hr;
  }
  office::Status ran;
  {
    const office::vba::NativeMacroRegistration renderer(u"PowerPointRenderer", PowerPointRendererObject());
    // The macro gets this object to call back; it lives longer than the run.
    const std::shared_ptr<com::IDispatch> self(Dispatch(), [](com::IDispatch*) {});
    ran = powerpoint.Run(u"PowerPointExport.Export",
                         {com::Variant::Dispatch(self), tables_xml, com::Variant::Str(std::move(settings))});
  }
  office::vba::RemoveRendererModules(*project, Modules());
  if (!ran.ok()) {
    quit();
    // Stopped by a signal: the export says so itself.
    if (interrupt::StopRequested()) return com::E_ABORT;
    // A presentation the renderer could not finish is never saved over the
    // destination: what the user had stays.
    return framework::ReportRendererFailure(
        *this, {ran.code(), com::Widen(ran.message()), com::Widen(ran.source())}, kMsgPowerPointScriptFailed);
  }

  std::u16string destination;
  properties().GetString(u"Destination", &destination);
  if (office::Status saved = presentation->SaveAs(destination, office::powerpoint::kSaveAsDefault, false);
      !saved.ok()) {
    quit();
    return FailWithError(EngineFailure(saved), kMsgPresentationCannotBeSaved, {destination});
  }
  if (launch) {
    // Handed to the user: the presentation is opened once the export's
    // files are in place.
    powerpoint.SetWindowState(WindowState::Maximized);
    window_states_ = powerpoint.window_states();
    fs::LaunchAssociated(destination);
  } else {
    quit();
  }
  if (result) *result = com::Variant();
  return com::S_OK;
}

}  // namespace tabulyx::deliverables
