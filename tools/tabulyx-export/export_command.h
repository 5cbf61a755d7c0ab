// export: one export of a report, with the settings checked, progress on a
// terminal, Ctrl-C honoured, and the outcome told truthfully.
#pragma once
#include <ostream>

#include "tools/tabulyx-export/command_line.h"

namespace tabulyx::host {

int RunExport(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace tabulyx::host
