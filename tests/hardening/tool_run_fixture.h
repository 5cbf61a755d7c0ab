// The installed tool run as a separate process under the conditions a user's
// machine may impose: a file size limit (a full disk), an address space limit,
// a changed environment, and a deadline after which it is killed.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tabulyx::testing {

struct ToolRun {
  std::vector<std::string> args;                               // after the program name
  std::vector<std::pair<std::string, std::string>> environment;  // set (or replaced) for the child
  std::string registry;                                        // $TABULYX_REGISTRY; required
  long file_size_limit = -1;  // RLIMIT_FSIZE in bytes; SIGXFSZ is ignored so writes fail with EFBIG
  long memory_limit = -1;     // RLIMIT_AS in bytes
  int timeout_seconds = 60;
  // Called every few milliseconds with the tool's process id and what it
  // has printed so far while it runs (for interfering with its work from
  // outside: removing its folder, sending it a signal); returns false once
  // it has done its part.
  std::function<bool(int pid, const std::string& output)> while_running;
};

struct ToolOutcome {
  int exit_code = -1;  // -1 when the tool did not exit normally
  int signal = 0;      // the signal that ended it, 0 when none
  bool timed_out = false;
  double seconds = 0;
  std::string output;  // standard output and standard error together
};

ToolOutcome RunTool(const ToolRun& run);

// A printable account of an outcome for failure messages.
std::string Describe(const ToolOutcome& outcome);

// The tool's path in the build's bin folder.
std::string ToolPath();

}  // namespace tabulyx::testing

namespace tabulyx::testing {

// Arguments of a quiet, non-interactive export of the report file `tables`
// to `destination`, replacing an existing file, followed by `more`.
std::vector<std::string> ExportArgs(const std::string& format, const std::string& tables,
                                    const std::string& destination, std::vector<std::string> more = {});

// The names in a folder, sorted; hidden ones included (stray temporary files
// show up here).
std::vector<std::string> Listing(const std::string& folder);

// Everything below a folder: each file's path relative to it with its
// bytes, each folder's path with "<folder>"; hidden names included.
std::map<std::string, std::string> Tree(const std::string& folder);

}  // namespace tabulyx::testing
