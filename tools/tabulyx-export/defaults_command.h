// defaults EXPORTER [--describe]: an exporter's built-in settings, as its
// Properties XML or as a table a user can read.
#pragma once
#include <ostream>

#include "tools/tabulyx-export/command_line.h"

namespace tabulyx::host {

int PrintDefaults(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace tabulyx::host
