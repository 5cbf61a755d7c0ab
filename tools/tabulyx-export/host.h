// The command-line host: creates an exporter, gives it its settings and the
// report, runs the export and reports the outcome.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace tabulyx::host {

// Runs one command line (without the program name); returns the exit
// status: 0 success, 1 failure, 2 usage error.
int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tabulyx::host
