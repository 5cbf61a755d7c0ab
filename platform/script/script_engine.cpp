// The engine: holds the parsed program and runs its procedures by calling
// the native objects they name.
#include "platform/script/script_engine.h"

#include <new>

#include "platform/com/bstr.h"
#include "platform/script/procedure_runner.h"
#include "platform/script/script_error.h"

namespace tabulyx::script {
namespace {

// The exception-record source for scripts that fail to parse; run-time failures use
// kRuntimeErrorSource instead.
constexpr char16_t kCompileSource[] = u"Microsoft VBScript compilation error";

}  // namespace

// Dispatch ids are the procedure positions plus one.
class ScriptEngine::GlobalDispatch : public com::IDispatch {
 public:
  // The program is shared, so it stays alive after the engine resets or replaces its own. The
  // object map arrives by value, so objects added to the engine later are not visible through this
  // dispatch.
  GlobalDispatch(std::shared_ptr<Program> program, std::map<std::u16string, std::shared_ptr<const NativeObject>> objects)
      : program_(std::move(program)), objects_(std::move(objects)) {}

  com::HRESULT QueryInterface(const com::IID& iid, void** object) override {
    if (!object) return com::E_POINTER;
    if (iid == com::IID_IUnknown || iid == com::IID_IDispatch) {
      *object = static_cast<com::IDispatch*>(this);
      AddRef();
      return com::S_OK;
    }
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return refs_.Increment(); }
  // Deletes itself when the last reference is released; nothing may touch the object after a zero
  // return.
  std::uint32_t Release() override {
    std::uint32_t n = refs_.Decrement();
    if (n == 0) delete this;
    return n;
  }

  // Matches by a case-insensitive linear search. Because the parser forbids duplicate procedure
  // names, at most one can match, and ids start at 1, so 0 is never handed out.
  com::HRESULT GetIDsOfNames(const std::u16string& name, com::LCID, com::DISPID* id) override {
    if (!id) return com::E_POINTER;
    for (size_t i = 0; i < program_->procedures.size(); ++i) {
      if (com::EqualsIgnoreAsciiCase(program_->procedures[i].name, name)) {
        *id = static_cast<com::DISPID>(i + 1);
        return com::S_OK;
      }
    }
    *id = com::DISPID_UNKNOWN;
    return com::DISP_E_UNKNOWNNAME;
  }

  com::HRESULT Invoke(com::DISPID id, com::LCID, std::uint16_t flags, com::DispParams& params, com::Variant* result,
                      com::ExcepInfo* excep) override {
    // Rejects ids that GetIDsOfNames could not have produced, then any call that is not a method
    // call, such as a property get.
    if (id < 1 || static_cast<size_t>(id) > program_->procedures.size()) return com::DISP_E_MEMBERNOTFOUND;
    if (!(flags & com::DISPATCH_METHOD)) return com::DISP_E_MEMBERNOTFOUND;
    const Procedure& proc = program_->procedures[static_cast<size_t>(id - 1)];
    // There are no optional parameters, so the count must match exactly.
    if (params.args.size() != proc.params.size()) return com::DISP_E_BADPARAMCOUNT;
    // Nulls are rejected before reversal. A script call Export(a, b) arrives as [b, a] and reaches
    // RunProcedure as [a, b].
    for (const com::Variant* arg : params.args)
      if (!arg) return com::E_POINTER;
    // Arguments arrive last first; the procedure takes them in order.
    std::vector<com::Variant*> args(params.args.rbegin(), params.args.rend());
    try {
      // Lowers the script's spelling to match the keys that AddNativeObject stored, so
      // "textrenderer" finds "TextRenderer".
      RunProcedure(*program_, proc, args, [this](const std::u16string& name) {
        auto object = objects_.find(com::AsciiLowered(name));
        return object == objects_.end() ? nullptr : object->second;
      });
    } catch (const ScriptError& e) {
      // The handlers go from most to least specific. A ScriptError keeps its own number and
      // source; the other handlers map to fixed ones.
      return Raise(excep, e.number(), e.source(), e.description());
    } catch (const std::bad_alloc&) {
      // Allocation failure becomes VBScript error 7 in the same 0x800A0000 scheme that
      // RuntimeError uses.
      return Raise(excep, com::MakeHresult(0x800A0007), kRuntimeErrorSource, u"Out of memory");
    } catch (const std::exception& e) {
      return Raise(excep, com::E_FAIL, kRuntimeErrorSource, com::Widen(e.what()));
    } catch (...) {
      // Nothing may escape a dispatch call, whatever a native method throws.
      return Raise(excep, com::E_FAIL, kRuntimeErrorSource, u"Unexpected error");
    }
    // Clears any value the caller left in `result` to Empty.
    if (result) *result = com::Variant();  // a Sub returns nothing
    return com::S_OK;
  }

 private:
  // Every failure returns DISP_E_EXCEPTION, so callers must read the number and text from `excep`.
  // When `excep` is null, those details are lost.
  static com::HRESULT Raise(com::ExcepInfo* excep, com::HRESULT number, const std::u16string& source,
                            const std::u16string& description) {
    if (excep) {
      *excep = com::ExcepInfo{};
      excep->source = source;
      excep->description = description;
      excep->scode = number;
    }
    return com::DISP_E_EXCEPTION;
  }

  com::RefCount refs_;
  std::shared_ptr<Program> program_;
  std::map<std::u16string, std::shared_ptr<const NativeObject>> objects_;
};

ScriptEngine::ScriptEngine() = default;
// Closing on destruction drops the program and forgets the site pointer.
ScriptEngine::~ScriptEngine() { Close(); }

// Keys are lowered, so a second name differing only in case replaces the earlier object.
void ScriptEngine::AddNativeObject(const std::u16string& name, std::shared_ptr<const NativeObject> object) {
  objects_[com::AsciiLowered(name)] = std::move(object);
}

com::HRESULT ScriptEngine::SetScriptSite(ScriptSite* site) {
  if (!site) return com::E_POINTER;
  // Closed is final: this method and InitNew both refuse it, and nothing shown leaves that state.
  if (state_ == ScriptState::Closed) return com::E_UNEXPECTED;
  site_ = site;
  return com::S_OK;
}

com::HRESULT ScriptEngine::InitNew() {
  // A site must be set first. Any previous program is dropped, so GetScriptDispatch fails until
  // the next parse.
  if (!site_ || state_ == ScriptState::Closed) return com::E_UNEXPECTED;
  program_.reset();
  state_ = ScriptState::Initialized;
  return com::S_OK;
}

com::HRESULT ScriptEngine::ParseScriptText(std::u16string_view text, com::ExcepInfo* excep) {
  // Parsing is accepted only in Initialized or Started. After SetScriptState moves to Connected or
  // Disconnected, it returns E_UNEXPECTED.
  if (state_ != ScriptState::Initialized && state_ != ScriptState::Started) return com::E_UNEXPECTED;
  CompileError error;
  auto program = ParseProgram(text, error);
  if (!program) {
    if (excep) {
      *excep = com::ExcepInfo{};
      excep->source = kCompileSource;
      excep->description = error.description + u" (line " + com::Widen(std::to_string(error.line)) + u")";
      excep->scode = OLESCRIPT_E_SYNTAX;
    }
    return OLESCRIPT_E_SYNTAX;
  }
  // A successful parse replaces the whole previous program. Dispatch objects already handed out
  // keep the program they were given.
  program_ = std::make_shared<Program>(std::move(*program));
  return com::S_OK;
}

com::HRESULT ScriptEngine::SetScriptState(ScriptState state) {
  // Only the state field changes; any target state is accepted once the engine has been
  // initialised.
  if (state_ == ScriptState::Closed || state_ == ScriptState::Uninitialized) return com::E_UNEXPECTED;
  // Global code of our scripts only declares procedures; connecting runs it.
  state_ = state;
  return com::S_OK;
}

com::HRESULT ScriptEngine::GetScriptDispatch(com::ComPtr<com::IDispatch>& dispatch) {
  // Each call builds a fresh dispatch object over the current program and a snapshot of the native
  // objects.
  if (!program_ || state_ == ScriptState::Closed) return com::E_FAIL;
  dispatch = com::ComPtr<com::IDispatch>(new GlobalDispatch(program_, objects_));
  return com::S_OK;
}

com::HRESULT ScriptEngine::Close() {
  program_.reset();
  site_ = nullptr;
  state_ = ScriptState::Closed;
  return com::S_OK;
}

std::unique_ptr<ScriptEngine> CreateScriptEngine(const std::u16string& prog_id) {
  // Any other program id, including a misspelled one, yields null rather than an error.
  if (!com::EqualsIgnoreAsciiCase(prog_id, u"VBScript")) return nullptr;
  return std::make_unique<ScriptEngine>();
}

}  // namespace tabulyx::script
