// The text export's render step.
#include "deliverables/flatwright/flatwright_export.h"

#include <cfenv>

#include "deliverables/flatwright/flatwright_info.h"
#include "deliverables/flatwright/text_renderer_object.h"

namespace tabulyx::deliverables {

CFlatwrightExport::CFlatwrightExport()
    : CExport(FlatwrightInfo()),
      site_(FlatwrightInfo().module, kMsgScriptParseFailed,
            [this](script::ScriptEngine& engine) { InstallTextRenderer(engine, *this); }) {}

com::HRESULT CFlatwrightExport::Render(const com::Variant& tables_xml, com::Variant* result) {
  if (com::HRESULT hr = properties().SetBool(u"OverwriteOutput", true); com::Failed(hr)) return hr;
  std::u16string settings;
  if (com::HRESULT hr = properties().GetXml(&settings); com::Failed(hr)) return hr;

  if (com::HRESULT hr = site_.LoadScript(kScriptResourceId); com::Failed(hr)) return hr;
  com::ComPtr<com::IDispatch> script;
  if (com::HRESULT hr = site_.GetScriptDispatch(script); com::Failed(hr)) return hr;
  com::DISPID entry = com::DISPID_UNKNOWN;
  if (com::HRESULT hr = script->GetIDsOfNames(u"Export", com::LOCALE_SYSTEM_DEFAULT, &entry); com::Failed(hr))
    return hr;

  std::feclearexcept(FE_ALL_EXCEPT);
  // Both texts by reference (the report's copy shares its text); in the
  // argument array the last comes first.
  com::Variant tables = tables_xml;
  com::Variant settings_arg = com::Variant::Str(settings);
  com::DispParams params;
  params.args = {&settings_arg, &tables};
  com::ExcepInfo excep;
  com::Variant ignored;
  com::HRESULT hr = script->Invoke(entry, com::LOCALE_SYSTEM_DEFAULT, com::DISPATCH_METHOD, params,
                                   result ? result : &ignored, &excep);
  if (com::Failed(hr)) {
    // The engine stays open; the next export or the object's end closes it.
    return FailWithError(framework::CDMComError(hr), kMsgExportScriptFailed, {excep.description}, false);
  }
  site_.CloseScript();
  return com::S_OK;
}

}  // namespace tabulyx::deliverables
