// The script engine stand-in: created by program id ("VBScript"), given a
// site, fed a script text, connected, and then called through the dispatch
// object of its global namespace, as the Active Scripting engines are.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/script/native_object.h"
#include "platform/script/script_program.h"

namespace tabulyx::script {

// Script states (SCRIPTSTATE_*).
enum class ScriptState { Uninitialized, Initialized, Started, Connected, Disconnected, Closed };

// What the engine asks of its host (IActiveScriptSite, reduced to what the
// engine uses here).
class ScriptSite {
 public:
  virtual ~ScriptSite() = default;
  virtual com::LCID GetLCID() = 0;
};

class ScriptEngine {
 public:
  ScriptEngine();
  ~ScriptEngine();

  // Makes a native object callable by scripts under `name`.
  void AddNativeObject(const std::u16string& name, std::shared_ptr<const NativeObject> object);

  com::HRESULT SetScriptSite(ScriptSite* site);
  com::HRESULT InitNew();
  // Parses `text` as the script; a compilation error returns
  // OLESCRIPT_E_SYNTAX with `excep` describing it (source, description).
  com::HRESULT ParseScriptText(std::u16string_view text, com::ExcepInfo* excep);
  com::HRESULT SetScriptState(ScriptState state);
  // The global namespace: one dispatch member per procedure (E_FAIL before
  // a script has been parsed). Calls are made with the engine's site locale.
  com::HRESULT GetScriptDispatch(com::ComPtr<com::IDispatch>& dispatch);
  com::HRESULT Close();

  ScriptState state() const { return state_; }

 private:
  class GlobalDispatch;
  ScriptSite* site_ = nullptr;
  ScriptState state_ = ScriptState::Uninitialized;
  std::shared_ptr<Program> program_;
  std::map<std::u16string, std::shared_ptr<const NativeObject>> objects_;  // lower-case names
};

// Result of a script that does not compile (OLESCRIPT_E_SYNTAX).
constexpr com::HRESULT OLESCRIPT_E_SYNTAX = com::MakeHresult(0x80020101);

// Creates the engine registered under a program id; null for any id but
// "VBScript" (case-insensitive), which is the one engine we carry.
std::unique_ptr<ScriptEngine> CreateScriptEngine(const std::u16string& prog_id);

}  // namespace tabulyx::script
