// Parsing of tabulyx-export's arguments.
#include "tools/tabulyx-export/command_line.h"

#include "tools/tabulyx-export/host_texts.h"


namespace tabulyx::host {

std::string UsageText() { return Text(Say::kUsage); }

std::optional<std::string> CommandHelp(const std::string& command) {
  // An empty name stands for the whole usage text, so "help" with an empty topic is accepted.
  // register and unregister share one help text.
  if (command.empty()) return UsageText();
  if (command == "export") return Text(Say::kExportHelp);
  if (command == "render") return Text(Say::kRenderHelp);
  if (command == "defaults") return Text(Say::kDefaultsHelp);
  if (command == "list") return Text(Say::kListHelp);
  if (command == "register" || command == "unregister") return Text(Say::kRegisterHelp);
  if (command == "help") return Text(Say::kHelpHelp);
  if (command == "version") return Text(Say::kVersionHelp);
  return std::nullopt;
}

// Handles help first, then the commands that take no options, then parses the options of export,
// defaults and render in one loop, and finally checks that an exporter was named.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  if (args.empty()) {
    error = Text(Say::kNoCommand);
    return std::nullopt;
  }
  size_t i = 0;
  const std::string& first = args[0];
  auto is_help = [](const std::string& a) { return a == "-h" || a == "--help"; };
  // -h or --help as the first argument, or help on its own, asks for the usage; help followed by a
  // name must name a command.
  if (is_help(first) || first == "help") {
    cl.command = "help";
    if (first == "help" && args.size() > 1) {
      if (!CommandHelp(args[1])) {
        error = Text(Say::kNoSuchCommand, {args[1]});
        return std::nullopt;
      }
      cl.help_topic = args[1];
    }
    return cl;
  }
  // Every command's --help shows that command's help.
  const bool known = CommandHelp(first).has_value();
  // Only a known command gets its own help this way. "list --help" shows list's help instead of
  // the no-arguments error, while an unknown command with --help falls through to the
  // unknown-command error.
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
      error = Text(Say::kListTakesNoArguments);
      return std::nullopt;
    }
    cl.command = first;
    return cl;
  }
  if (first == "register" || first == "unregister") {
    cl.command = first;
    // Every remaining argument is taken as a library file, even one that starts with a dash.
    cl.libraries.assign(args.begin() + 1, args.end());
    return cl;
  }
  if (first == "render") {
    // render sets its exporter up front, so a positional name after it is an unexpected argument;
    // --exporter can still replace it.
    cl.exporter = "Webwright.Renderer";
  }
  if (first != "export" && first != "defaults" && first != "render") {
    error = Text(Say::kUnknownCommand, {first});
    return std::nullopt;
  }
  cl.command = first;
  ++i;
  // Consumes the argument after the option and advances i past it. The next argument is taken
  // whatever it is, so "--tables --quiet" reads "--quiet" as the file name.
  auto value = [&](const std::string& option) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = Text(Say::kNeedsAValue, {option});
      return nullptr;
    }
    return &args[++i];
  };
  // An option that belongs to another command is a mistake worth naming.
  auto only_for = [&](const std::string& option, const char* command) {
    // The error names the option, the command it belongs to and the command in use.
    if (cl.command == command) return true;
    error = Text(Say::kOptionOfAnotherCommand, {option, command, cl.command});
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
      // Splits at the first '=': "a=b=c" gives name a and value b=c, "a=" gives an empty value,
      // and "=x" or "x" is rejected.
      if (eq == std::string::npos || eq == 0) {
        error = Text(Say::kSetNeedsNameValue, {*v});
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
      error = Text(Say::kUnknownOption, {a, cl.command});
      return std::nullopt;
    } else if (cl.exporter.empty()) {
      cl.exporter = a;
    } else {
      error = Text(Say::kUnexpectedArgument, {a});
      return std::nullopt;
    }
  }
  if (cl.exporter.empty()) {
    // render always has an exporter by this point, so the message depends only on export versus
    // defaults.
    error = Text(cl.command == "export" ? Say::kChooseAnExporter : Say::kNameTheExporter);
    return std::nullopt;
  }
  return cl;
}

}  // namespace tabulyx::host
