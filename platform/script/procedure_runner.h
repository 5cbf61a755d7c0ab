// Running one procedure of a parsed script: its parameters bound to the
// caller's arguments, each call statement dispatched to the native object
// it names. The script engine and the Office engine's macros share this.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/script/native_object.h"
#include "platform/script/script_error.h"
#include "platform/script/script_program.h"

namespace tabulyx::script {

// The native object a call names, or null when there is none. Names are
// passed as written in the script; lookups ignore letter case.
using NativeObjectLookup = std::function<std::shared_ptr<const NativeObject>(const std::u16string& name)>;

// Runs `procedure` of `program` with `args` bound to its parameters in order
// (the caller has checked their number; none may be null). Raises
// ScriptError for an unknown object (424), an unknown method (438) or an
// undeclared name under Option Explicit (500); what a native method raises
// passes through.
void RunProcedure(const Program& program, const Procedure& procedure, const std::vector<com::Variant*>& args,
                  const NativeObjectLookup& lookup);

// A run-time error of the script engine itself, with VBScript's number.
ScriptError RuntimeError(int vb_number, std::u16string description);

}  // namespace tabulyx::script
