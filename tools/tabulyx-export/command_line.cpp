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
                      to -o FILE or to standard output; --set NAME=VALUE
                      sets renderer properties (e.g. LayoutStyle=0).
  defaults EXPORTER   Print an exporter's built-in settings (Properties XML).
  list                List the registered exporters.
  register [LIB...]   Register exporter libraries (default: the five
                      installed next to this tool).
  unregister [LIB...] Unregister exporter libraries (same default).
  help                Show this text.
  version             Show the version.

Exporters are created through the registry by program id; when an exporter
is not registered, the libraries installed next to the tool are used.
The registry is the file named by $TABULYX_REGISTRY, else
~/.local/share/tabulyx/registry.reg.

Export options:
  --format FORMAT       csv (text), html, docx, xlsx or pptx
  --exporter NAME       an exporter by name or program id
                        (Flatwright, Webwright, Docwright, Sheetwright,
                        Slidewright, or e.g. Flatwright.Export)
  --tables FILE         the Tables XML (UTF-8 or UTF-16 with byte-order mark);
                        "-" or no option reads standard input
  --properties FILE     a Properties XML merged over the defaults (repeatable)
  --set NAME=VALUE      one setting, e.g. --set FieldDelimiter=44 (repeatable,
                        applied after --properties)
  -o, --output DEST     the output file (Destination); without it the text and
                        HTML exporters write into the temporary folder
  --overwrite           replace an existing output file (OverwriteOutput)
  --interactive         ask questions and show problems on the terminal
  --gui                 show the exporter's property page in a window with
                        Export and Cancel; questions and problems come as
                        message boxes (needs a build with Qt 6)
  -q, --quiet           no progress display

Examples:
  tabulyx-export export --format csv --tables report.xml -o report.csv
  tabulyx-export defaults Flatwright

The exit status is 0 on success (also when the user declined to replace a
file or closed the window without exporting), 1 when the export failed and 2 for a usage error.
)";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  if (args.empty()) {
    cl.command = "help";
    return cl;
  }
  size_t i = 0;
  const std::string& first = args[0];
  if (first == "-h" || first == "--help" || first == "help") {
    cl.command = "help";
    return cl;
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
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "-h" || a == "--help") {
      cl.command = "help";
      return cl;
    } else if (a == "--format" || a == "--exporter") {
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
      if (!(v = value(a))) return std::nullopt;
      cl.table = *v;
    } else if (a == "--body-only") {
      cl.body_only = true;
    } else if (a == "--overwrite") {
      cl.overwrite = true;
    } else if (a == "--interactive") {
      cl.interactive = true;
    } else if (a == "--gui") {
      cl.gui = true;
    } else if (a == "-q" || a == "--quiet") {
      cl.quiet = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      error = "unknown option '" + a + "'";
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
