// The commands of tabulyx-export.
#include "tools/tabulyx-export/host.h"

#include <iostream>

#include "tools/tabulyx-export/command_line.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/defaults_command.h"
#include "tools/tabulyx-export/export_command.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/registration_commands.h"
#include "tools/tabulyx-export/render_command.h"

namespace tabulyx::host {

// Help, version, list, register and unregister are handled before the exporter name is checked
// because none of them names an exporter. Every later command needs a known exporter, and any
// command other than defaults or render falls through to RunExport.
int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // An empty argument list prints the usage text to err and exits with the usage status before any
  // parsing.
  if (args.empty()) {
    err << UsageText();
    return kExitUsage;
  }
  std::string error;
  auto cl = ParseCommandLine(args, error);
  // ParseCommandLine leaves its reason in `error`, which is reported with the usage status.
  if (!cl) return Fail(err, error, kExitUsage);
  if (cl->command == "help") {
    out << *CommandHelp(cl->help_topic);
    return kExitSuccess;
  }
  if (cl->command == "version") {
    out << "tabulyx-export 1.0\n";
    return kExitSuccess;
  }
  if (cl->command == "list") return ListExporters(out, err);
  if (cl->command == "register") return RegisterLibraries(cl->libraries, false, out, err);
  if (cl->command == "unregister") return RegisterLibraries(cl->libraries, true, out, err);
  // An empty program id means the exporter name is unknown. Checking it here makes defaults,
  // render and export fail the same way, before any object is created.
  if (ProgIdFor(cl->exporter).empty()) {
    return Fail(err, Text(Say::kNoSuchExporter, {cl->exporter}), kExitUsage);
  }
  if (cl->command == "defaults") return PrintDefaults(*cl, out, err);
  if (cl->command == "render") return RenderHtml(*cl, out, err);
  return RunExport(*cl, out, err);
}

}  // namespace tabulyx::host
