/*
 * Formats the tool's messages on standard error, each line starting with the tool's name, and
 * writes an HRESULT as fixed-width hex for them. Report and Fail hand back an exit status for the
 * caller to return directly.
 */
#include "tools/tabulyx-export/console_output.h"

#include "tools/tabulyx-export/host_texts.h"

#include <cstdio>

namespace tabulyx::host {

std::string Code(com::HRESULT hr) {
  char code[16];
  // %08X pads to eight hex digits, so "0x" plus eight digits plus the terminator fit in 16 bytes.
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return code;
}

int Report(std::ostream& err, const CallResult& failure, const std::string& context) {
  // A non-empty context gets ": " after it, and an empty one adds nothing.
  err << "tabulyx-export: " << (context.empty() ? "" : context + ": ") << failure.description << " ("
      << Code(failure.hr) << ")\n";
  return kExitFailed;
}

int Fail(std::ostream& err, const std::string& text, int status) {
  err << "tabulyx-export: " << text << "\n";
  return status;
}

void Warn(std::ostream& err, const std::string& text) { err << "tabulyx-export: " << Text(Say::kWarning, {text}) << "\n"; }

void Hint(std::ostream& err, const std::string& text) { err << "tabulyx-export: " << text << "\n"; }

}  // namespace tabulyx::host
