// Finding a macro's module and procedure, and running it with the native
// objects of the process.
#include "platform/office/vba/macro_runner.h"

#include <new>
#include <optional>

#include "platform/com/bstr.h"
#include "platform/office/vba/native_macros.h"
#include "platform/script/procedure_runner.h"

namespace tabulyx::office::vba {
namespace {

constexpr com::HRESULT kWrongArgumentCount = com::MakeHresult(0x800A01C2);  // 450

// The error for a module or procedure that cannot be found.
Status CannotRun(std::u16string_view macro) {
  return Status::Failure(kCannotRunMacro, "Cannot run the macro '" + com::Narrow(macro) +
                                              "'. The macro may not be available in this workbook or all "
                                              "macros may be disabled.");
}

// The parsed text of a standard module; nullopt with `failure` set when it
// does not compile.
std::optional<script::Program> Compile(const VbComponent& component, Status& failure) {
  script::CompileError error;
  // The module's whole text is parsed again on each call; a parse error supplies its description
  // and line.
  auto program = script::ParseProgram(component.GetCodeModule().Text(), error);
  if (!program)
    failure = Status::Failure(kCannotRunMacro, "Compile error in module '" + com::Narrow(component.Name()) +
                                                   "': " + com::Narrow(error.description) + " (line " +
                                                   std::to_string(error.line) + ")");
  return program;
}

Status Run(const script::Program& program, const script::Procedure& procedure, std::vector<com::Variant>& args) {
  // The argument count must match the parameters exactly.
  if (args.size() != procedure.params.size())
    return Status::Failure(kWrongArgumentCount, "Wrong number of arguments: '" + com::Narrow(procedure.name) +
                                                    "' takes " + std::to_string(procedure.params.size()) +
                                                    ", " + std::to_string(args.size()) + " given");
  // The procedure is given pointers into `args`, which is RunMacro's own copy.
  std::vector<com::Variant*> pointers;
  for (auto& arg : args) pointers.push_back(&arg);
  // ScriptError keeps its number, description and source; bad_alloc becomes E_OUTOFMEMORY and any
  // other std::exception becomes E_FAIL.
  try {
    // Names the program cannot resolve are looked up in the native macro table.
    script::RunProcedure(program, procedure, pointers, FindNativeMacroObject);
  } catch (const script::ScriptError& e) {
    return Status::Failure(e.number(), com::Narrow(e.description())).WithSource(com::Narrow(e.source()));
  } catch (const std::bad_alloc&) {
    return Status::Failure(com::E_OUTOFMEMORY, "Out of memory");
  } catch (const std::exception& e) {
    return Status::Failure(com::E_FAIL, e.what());
  }
  return Status();
}

}  // namespace

Status RunMacro(const VbProject& project, std::u16string_view macro, std::vector<com::Variant> args) {
  // The last dot splits the name: "A.B.C" gives module "A.B" and procedure "C"; with no dot, every
  // standard module is searched; "Mod." has an empty procedure and cannot run.
  size_t dot = macro.rfind(u'.');
  std::u16string_view module_name = dot == std::u16string_view::npos ? std::u16string_view() : macro.substr(0, dot);
  std::u16string procedure_name(dot == std::u16string_view::npos ? macro : macro.substr(dot + 1));
  if (procedure_name.empty()) return CannotRun(macro);
  for (const VbComponent* component : project.Components()) {
    if (component->Kind() != ComponentKind::StandardModule) continue;
    if (!module_name.empty() && !com::EqualsIgnoreCase(component->Name(), module_name)) continue;
    Status failure;
    auto program = Compile(*component, failure);
    // A module that fails to compile ends the search with its error, even for a bare name that a
    // later module defines.
    if (!program) return failure;
    if (const script::Procedure* procedure = program->Find(procedure_name))
      return Run(*program, *procedure, args);
    // With a module name given, only the first module of that name is searched.
    if (!module_name.empty()) break;
  }
  return CannotRun(macro);
}

}  // namespace tabulyx::office::vba
