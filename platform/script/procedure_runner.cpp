// Binds arguments to parameters and runs a procedure's calls in order.
#include "platform/script/procedure_runner.h"

#include <map>

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"

namespace tabulyx::script {
namespace {

void RunCall(const Program& program, const CallStatement& call, std::map<std::u16string, com::Variant*>& locals,
             const NativeObjectLookup& lookup) {
  std::shared_ptr<const NativeObject> object = lookup(call.object);
  if (!object) throw RuntimeError(424, u"Object required: '" + call.object + u"'");
  const NativeMethod* method = object->FindMethod(call.method);
  if (!method)
    throw RuntimeError(438, u"Object doesn't support this property or method: '" + call.object + u"." +
                                call.method + u"'");
  std::vector<com::Variant> literals;
  // Each argument adds at most one element here, so this capacity is never exceeded and the vector
  // never reallocates while `args` holds addresses of its elements.
  literals.reserve(call.args.size());  // pointers into it stay valid
  std::vector<com::Variant*> args;
  for (const Argument& arg : call.args) {
    // Literals and undeclared names get temporaries owned by `literals`. A parameter gets the
    // caller's own Variant pointer, so the native method sees the caller's storage.
    if (arg.kind == Argument::Kind::Literal) {
      literals.push_back(arg.literal);
      args.push_back(&literals.back());
      continue;
    }
    // Keys in `locals` were lowered when bound, so a parameter declared "sX" is found when written
    // "SX" or "sx".
    auto local = locals.find(com::AsciiLowered(arg.name));
    if (local == locals.end()) {
      if (program.option_explicit) throw RuntimeError(500, u"Variable is undefined: '" + arg.name + u"'");
      literals.emplace_back();  // an undeclared variable is Empty
      args.push_back(&literals.back());
      continue;
    }
    args.push_back(local->second);
  }
  (*method)(args);
}

}  // namespace

// The VBScript number is OR'd into the low word of the FACILITY_CONTROL range. For example, 424
// (0x1A8) becomes 0x800A01A8.
ScriptError RuntimeError(int vb_number, std::u16string description) {
  return ScriptError(com::MakeHresult(0x800A0000u | static_cast<unsigned>(vb_number)), kRuntimeErrorSource,
                     std::move(description));
}

void RunProcedure(const Program& program, const Procedure& procedure, const std::vector<com::Variant*>& args,
                  const NativeObjectLookup& lookup) {
  std::map<std::u16string, com::Variant*> locals;
  // Binds only the first min(params, args) pairs; anything beyond is ignored. Duplicate lowered
  // names cannot occur, because the parser rejects parameters that differ only in case.
  for (size_t i = 0; i < procedure.params.size() && i < args.size(); ++i)
    locals[com::AsciiLowered(procedure.params[i])] = args[i];
  // Calls run strictly in order. An exception from any call stops the rest of the body and
  // propagates to the caller.
  for (const CallStatement& call : procedure.body) RunCall(program, call, locals, lookup);
}

}  // namespace tabulyx::script
