// Parsing of tabulyx-export's arguments.
#include "tools/tabulyx-export/command_line.h"

namespace tabulyx::host {

const char* UsageText() {
  return R"(Usage: tabulyx-export COMMAND [OPTIONS]

Exports survey tabulation reports (Tables XML) to text, HTML, Word, Excel or
PowerPoint.

Commands:
  export              Export a report.
  render              Render HTML with the HTML renderer (one table with
                      --table NAME, --body-only for the page body alone)
                      to -o FILE or to standard output.
  defaults EXPORTER   Print an exporter's settings: its built-in Properties
                      XML, or with --describe a table of what each means.
  list                List the registered exporters.
  register [LIB...]   Register exporter libraries (default: the five
                      installed next to this tool).
  unregister [LIB...] Unregister exporter libraries (same default).
  help [COMMAND]      Show this text, or one command's.
  version             Show the version.

'tabulyx-export COMMAND --help' shows a command's options.

Exporters are created through the registry by program id; when an exporter
is not registered, the libraries installed next to the tool are used.
The registry is the file named by $TABULYX_REGISTRY, else
~/.local/share/tabulyx/registry.reg.

Examples:
  tabulyx-export export --format csv --tables report.xml -o report.csv
  tabulyx-export export --format xlsx --tables report.xml -o report.xlsx --overwrite
  tabulyx-export defaults Sheetwright --describe

Exit status: 0 success (also when the user declined to replace a file or
closed the window without exporting), 1 the export failed, 2 a usage error,
128 + N interrupted by signal N (130 for Ctrl-C): nothing was written.
)";
}

namespace {

constexpr const char* kExportHelp = R"(Usage: tabulyx-export export --format FORMAT [OPTIONS]

Exports every table of a report with one exporter.

Options:
  --format FORMAT       csv (text), html, docx, xlsx or pptx
  --exporter NAME       an exporter by name or program id instead
                        (Flatwright, Webwright, Docwright, Sheetwright,
                        Slidewright, or e.g. Flatwright.Export)
  --tables FILE         the Tables XML (UTF-8 or UTF-16 with byte-order mark);
                        "-" or no option reads standard input (not a terminal)
  --properties FILE     a Properties XML merged over the defaults (repeatable);
                        settings the exporter does not have are ignored, with
                        a warning
  --set NAME=VALUE      one setting, e.g. --set FieldDelimiter=44 (repeatable,
                        applied after --properties); see
                        'tabulyx-export defaults EXPORTER --describe'
  -o, --output DEST     the output file (Destination); without it the output
                        goes to Tables.csv, Tables.xlsx, ... in the temporary
                        folder ($TMPDIR or /tmp), Tables01.csv when that is
                        held open, and so on
  --overwrite           replace an existing output file (OverwriteOutput)
  --interactive         ask questions and show problems on the terminal
  --gui                 show the exporter's property page in a window with
                        Export and Cancel; questions and problems come as
                        message boxes (needs a build with Qt 6)
  -q, --quiet           no progress display
  --progress            progress as lines ("Writing table 12 of 2000") on
                        standard error even when it is not a terminal, for
                        a program that runs the tool

The path written is printed on standard output. A failed or interrupted
export (Ctrl-C, SIGTERM, SIGHUP) leaves every existing file as it was and
no new file behind.
)";

constexpr const char* kRenderHelp = R"(Usage: tabulyx-export render [OPTIONS]

Renders HTML with the HTML exporter's renderer, to a file or to standard
output.

Options:
  --tables FILE         the Tables XML ("-" or none: standard input)
  --table NAME          only the table of this name
  --body-only           the page body alone, without html, head and body
  -o, --output FILE     write the page here; its chart pictures go into the
                        files folder of the Destination setting, or beside
                        FILE when that is empty
  --set NAME=VALUE      a renderer property, e.g. --set LayoutStyle=0 or
                        --set DisplayOption=0 (repeatable)

Without -o the page goes to standard output. Charts need a folder for
their pictures: to standard output they are left out unless
--set Destination=PATH names the page their folder belongs to.
)";

constexpr const char* kDefaultsHelp = R"(Usage: tabulyx-export defaults EXPORTER [--describe]

Prints an exporter's built-in settings as a Properties XML; with
--describe, a table of every setting: its type, default, the values it
takes and what it does.

EXPORTER is a format (csv, html, docx, xlsx, pptx), a name (Flatwright,
Webwright, Docwright, Sheetwright, Slidewright) or a program id.
)";

constexpr const char* kListHelp = R"(Usage: tabulyx-export list

Lists the registered exporters: display name, key and program id.
)";

constexpr const char* kRegisterHelp = R"(Usage: tabulyx-export register [LIB...]
       tabulyx-export unregister [LIB...]

Registers (or unregisters) exporter libraries in the registry file
($TABULYX_REGISTRY, else ~/.local/share/tabulyx/registry.reg). Without LIB,
the five libraries installed next to the tool.
)";

constexpr const char* kHelpHelp = R"(Usage: tabulyx-export help [COMMAND]

Shows the commands, or one command's options.
)";

constexpr const char* kVersionHelp = R"(Usage: tabulyx-export version

Shows the version.
)";

}  // namespace

const char* CommandHelp(const std::string& command) {
  if (command.empty()) return UsageText();
  if (command == "export") return kExportHelp;
  if (command == "render") return kRenderHelp;
  if (command == "defaults") return kDefaultsHelp;
  if (command == "list") return kListHelp;
  if (command == "register" || command == "unregister") return kRegisterHelp;
  if (command == "help") return kHelpHelp;
  if (command == "version") return kVersionHelp;
  return nullptr;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  if (args.empty()) {
    error = "a command is needed";
    return std::nullopt;
  }
  size_t i = 0;
  const std::string& first = args[0];
  auto is_help = [](const std::string& a) { return a == "-h" || a == "--help"; };
  if (is_help(first) || first == "help") {
    cl.command = "help";
    if (first == "help" && args.size() > 1) {
      if (!CommandHelp(args[1])) {
        error = "no command '" + args[1] + "' (try 'tabulyx-export help')";
        return std::nullopt;
      }
      cl.help_topic = args[1];
    }
    return cl;
  }
  // Every command's --help shows that command's help.
  const bool known = CommandHelp(first) != nullptr;
  for (size_t k = 1; known && k < args.size(); ++k) {
    if (is_help(args[k])) {
      cl.command = "help";
      cl.help_topic = first;
      return cl;
    }
  }
  if (first == "--version" || first == "version") {
    cl.command = "version";
    return cl;
  }
  if (first == "list") {
    if (args.size() > 1) {
      error = "list takes no arguments";
      return std::nullopt;
    }
    cl.command = first;
    return cl;
  }
  if (first == "register" || first == "unregister") {
    cl.command = first;
    cl.libraries.assign(args.begin() + 1, args.end());
    return cl;
  }
  if (first == "render") {
    cl.exporter = "Webwright.Renderer";
  }
  if (first != "export" && first != "defaults" && first != "render") {
    error = "unknown command '" + first + "' (try 'tabulyx-export help')";
    return std::nullopt;
  }
  cl.command = first;
  ++i;
  auto value = [&](const std::string& option) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = option + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  // An option that belongs to another command is a mistake worth naming.
  auto only_for = [&](const std::string& option, const char* command) {
    if (cl.command == command) return true;
    error = option + " is an option of '" + command + "', not of '" + cl.command + "'";
    return false;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--format" || a == "--exporter") {
      if (!(v = value(a))) return std::nullopt;
      cl.exporter = *v;
    } else if (a == "--tables") {
      if (!(v = value(a))) return std::nullopt;
      cl.tables = *v;
    } else if (a == "--properties") {
      if (!(v = value(a))) return std::nullopt;
      cl.properties_files.push_back(*v);
    } else if (a == "--set") {
      if (!(v = value(a))) return std::nullopt;
      size_t eq = v->find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs NAME=VALUE, got '" + *v + "'";
        return std::nullopt;
      }
      cl.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (a == "-o" || a == "--output") {
      if (!(v = value(a))) return std::nullopt;
      cl.destination = *v;
    } else if (a == "--table") {
      if (!only_for(a, "render") || !(v = value(a))) return std::nullopt;
      cl.table = *v;
    } else if (a == "--body-only") {
      if (!only_for(a, "render")) return std::nullopt;
      cl.body_only = true;
    } else if (a == "--describe") {
      if (!only_for(a, "defaults")) return std::nullopt;
      cl.describe = true;
    } else if (a == "--overwrite") {
      cl.overwrite = true;
    } else if (a == "--interactive") {
      cl.interactive = true;
    } else if (a == "--gui") {
      cl.gui = true;
    } else if (a == "-q" || a == "--quiet") {
      cl.quiet = true;
    } else if (a == "--progress") {
      if (!only_for(a, "export")) return std::nullopt;
      cl.progress = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      error = "unknown option '" + a + "' (try 'tabulyx-export " + cl.command + " --help')";
      return std::nullopt;
    } else if (cl.exporter.empty()) {
      cl.exporter = a;
    } else {
      error = "unexpected argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (cl.exporter.empty()) {
    error = cl.command == "export" ? "choose an exporter with --format or --exporter"
                                   : "name the exporter, e.g. 'tabulyx-export defaults Flatwright'";
    return std::nullopt;
  }
  return cl;
}

}  // namespace tabulyx::host
