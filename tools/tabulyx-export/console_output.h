// What the tool prints about itself: failures, warnings and hints on
// standard error, each line starting with the tool's name, and its exit
// statuses.
#pragma once
#include <ostream>
#include <string>

#include "tools/tabulyx-export/exporter_client.h"

namespace tabulyx::host {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// Interrupted by signal N: 128 + N, as shells report it.
inline constexpr int kExitSignalBase = 128;

// "0x80004005"
std::string Code(com::HRESULT hr);

// Prints "tabulyx-export: [context: ]description (code)"; returns kExitFailed.
int Report(std::ostream& err, const CallResult& failure, const std::string& context = {});
// Prints "tabulyx-export: text"; returns `status`.
int Fail(std::ostream& err, const std::string& text, int status = kExitFailed);
// Prints "tabulyx-export: warning: text".
void Warn(std::ostream& err, const std::string& text);
// Prints "tabulyx-export: text" as advice after a failure or warning.
void Hint(std::ostream& err, const std::string& text);

}  // namespace tabulyx::host
