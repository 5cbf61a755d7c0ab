// The script language the engine understands: a VBScript subset in which a
// script names its entry procedures and what each of them calls.
//
//   ' comment
//   Option Explicit
//   Sub Export(sTablesXml, sPropertiesXml)
//       TextRenderer.Export sTablesXml, sPropertiesXml
//   End Sub
//
// A procedure body is a list of calls "Object.Method arg, ..." (or
// "Call Object.Method(arg, ...)"); an argument is a parameter name, a string
// literal, a whole number, True or False. "Sub" may be preceded by "Public"
// or "Private". Keywords and names ignore case.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace tabulyx::script {

struct Argument {
  enum class Kind { Parameter, Literal } kind = Kind::Literal;
  std::u16string name;   // parameter name (Kind::Parameter)
  com::Variant literal;  // value (Kind::Literal)
  int line = 0;
};

struct CallStatement {
  std::u16string object;
  std::u16string method;
  std::vector<Argument> args;
  int line = 0;
};

struct Procedure {
  std::u16string name;
  std::vector<std::u16string> params;
  std::vector<CallStatement> body;
};

struct Program {
  bool option_explicit = false;
  std::vector<Procedure> procedures;
  // The procedure of that name (case-insensitive), or null.
  const Procedure* Find(const std::u16string& name) const;
};

// A compilation error: what was expected, and where (1-based line).
struct CompileError {
  std::u16string description;
  int line = 0;
};

// Parses a script; on failure returns nullopt and fills `error`.
std::optional<Program> ParseProgram(std::u16string_view text, CompileError& error);

}  // namespace tabulyx::script
