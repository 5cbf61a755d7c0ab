// The command line of tabulyx-export, parsed into one options record.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tabulyx::host {

struct CommandLine {
  std::string command;  // "export", "render", "defaults", "list", "register", "unregister", "help", "version"
  std::string help_topic;                             // help: the command asked about ("" for all)
  std::vector<std::string> libraries;                 // register/unregister: library files
  std::string exporter;                               // --exporter/--format or the positional name
  std::string tables = "-";                           // --tables FILE ("-": standard input)
  std::vector<std::string> properties_files;          // --properties FILE (repeatable, applied in order)
  std::vector<std::pair<std::string, std::string>> settings;  // --set Name=Value, in order
  std::optional<std::string> destination;             // -o DEST
  bool interactive = false;                           // --interactive
  bool gui = false;                                   // --gui: the property page in a window
  bool overwrite = false;                             // --overwrite
  bool quiet = false;                                 // --quiet: no progress
  bool progress = false;                              // --progress: progress lines even without a terminal
  std::optional<std::string> table;                   // render: --table NAME
  bool body_only = false;                             // render: --body-only
  bool describe = false;                              // defaults: --describe, a readable table
};

// Parses arguments (without the program name). On a usage error returns
// nullopt and sets `error` to a one-line explanation.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The help text of every command, in the user's language.
std::string UsageText();
// The help text of one command; nullopt for a name that is none.
std::optional<std::string> CommandHelp(const std::string& command);

}  // namespace tabulyx::host
