// render: HTML from the HTML exporter's renderer class, to a file or to
// standard output.
#pragma once
#include <ostream>

#include "tools/tabulyx-export/command_line.h"

namespace tabulyx::host {

int RenderHtml(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace tabulyx::host
