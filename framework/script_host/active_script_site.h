// CActiveScriptSite: hosts a script engine for the export object: creates
// the engine by program id, feeds it the deliverable's script resource,
// connects it and hands out the dispatch object of its global namespace.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/messages/dm_format.h"
#include "platform/com/dispatch.h"
#include "platform/script/script_engine.h"

namespace tabulyx::framework {

class CActiveScriptSite : public script::ScriptSite {
 public:
  // `parse_failed_message_id`: the deliverable's script-parse-failed message.
  // `install_natives` adds the renderers compiled into the deliverable to a
  // new engine.
  CActiveScriptSite(const MessageModule& module, std::uint32_t parse_failed_message_id,
                    std::function<void(script::ScriptEngine&)> install_natives);
  ~CActiveScriptSite() override;

  // Creates the engine registered as "VBScript", loads the "SCRIPT" resource
  // `script_id` and starts it. Returns the first failure (E_FAIL for a
  // missing resource, REGDB_E_CLASSNOTREG for a missing engine); a script
  // that does not parse reports the parse-failed message.
  com::HRESULT LoadScript(std::uint32_t script_id);
  com::HRESULT StartScript(std::unique_ptr<script::ScriptEngine> engine, std::u16string_view script_text);
  // The global namespace of the running script; E_FAIL with no engine.
  com::HRESULT GetScriptDispatch(com::ComPtr<com::IDispatch>& dispatch);
  // Closes and releases the engine.
  void CloseScript();
  bool HasEngine() const { return engine_ != nullptr; }

  // ScriptSite
  com::LCID GetLCID() override;

 private:
  const MessageModule& module_;
  std::uint32_t parse_failed_message_id_;
  std::function<void(script::ScriptEngine&)> install_natives_;
  std::unique_ptr<script::ScriptEngine> engine_;
};

}  // namespace tabulyx::framework
