// The script site of the export object.
#include "framework/messages/message_library.h"
#include "framework/script_host/active_script_site.h"

#include "platform/com/locale_numbers.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::framework {

CActiveScriptSite::CActiveScriptSite(const MessageModule& module, std::uint32_t parse_failed_message_id,
                                     std::function<void(script::ScriptEngine&)> install_natives)
    : module_(module), parse_failed_message_id_(parse_failed_message_id), install_natives_(std::move(install_natives)) {}

CActiveScriptSite::~CActiveScriptSite() { CloseScript(); }

// Resolved from the user default locale at each call, with nothing cached.
com::LCID CActiveScriptSite::GetLCID() { return com::ResolveLcid(com::LOCALE_USER_DEFAULT); }

// Returns REGDB_E_CLASSNOTREG when no VBScript engine can be created, and E_FAIL when the module
// has no such "SCRIPT" resource. Otherwise the script text is started.
com::HRESULT CActiveScriptSite::LoadScript(std::uint32_t script_id) {
  auto engine = script::CreateScriptEngine(u"VBScript");
  if (!engine) return com::REGDB_E_CLASSNOTREG;
  auto text = res::LoadTextResource(module_.module, "SCRIPT", script_id);
  if (!text) return com::E_FAIL;
  return StartScript(std::move(engine), *text);
}

com::HRESULT CActiveScriptSite::StartScript(std::unique_ptr<script::ScriptEngine> engine,
                                            std::u16string_view script_text) {
  engine_.reset();  // a leftover engine of a failed export is replaced
  // Natives are installed before the site is set and the engine initialised, so they exist when
  // the script text is parsed.
  if (install_natives_) install_natives_(*engine);
  if (com::HRESULT hr = engine->SetScriptSite(this); com::Failed(hr)) return hr;
  if (com::HRESULT hr = engine->InitNew(); com::Failed(hr)) return hr;
  com::ExcepInfo excep;
  // A parse failure is reported with the engine's own description inserted into the parse-failed
  // message. The local engine is then destroyed, and engine_ stays empty from the reset above.
  if (com::HRESULT hr = engine->ParseScriptText(script_text, &excep); com::Failed(hr)) {
    auto message = NewMessage(module_, hr);
    message->FormatWithError(CDMComError(hr), parse_failed_message_id_, {excep.description});
    ReportError(module_, message->GetText());
    return hr;
  }
  // The engine is kept even when connecting fails. Its code is returned so the caller sees the
  // failure, and CloseScript still closes the engine.
  com::HRESULT hr = engine->SetScriptState(script::ScriptState::Connected);
  engine_ = std::move(engine);
  return hr;
}

// Returns E_FAIL before a script has been started or after CloseScript.
com::HRESULT CActiveScriptSite::GetScriptDispatch(com::ComPtr<com::IDispatch>& dispatch) {
  if (!engine_) return com::E_FAIL;
  return engine_->GetScriptDispatch(dispatch);
}

void CActiveScriptSite::CloseScript() {
  if (engine_) engine_->Close();
  engine_.reset();
}

}  // namespace tabulyx::framework
