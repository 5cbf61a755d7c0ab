// The host's registration commands: list the registered exporters, and
// register or unregister exporter libraries through their own entry points.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace tabulyx::host {

// Prints the exporter list of the registry, one line per exporter: its
// display name, key and program id. Returns the exit status.
int ListExporters(std::ostream& out, std::ostream& err);

// Calls DllRegisterServer (or DllUnregisterServer) of each library (the five
// next to the tool when `libraries` is empty). Returns the exit status: 1
// when any library failed.
int RegisterLibraries(const std::vector<std::string>& libraries, bool unregister, std::ostream& out,
                      std::ostream& err);

}  // namespace tabulyx::host
