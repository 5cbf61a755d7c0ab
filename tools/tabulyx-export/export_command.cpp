#include "tools/tabulyx-export/export_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/interrupt/stop_on_signals.h"
#include "platform/interrupt/stop_request.h"
#include "platform/ui/message_box.h"
#include "platform/xml/dom.h"
#include "platform/xml/sax_reader.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/gui.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/input_text.h"
#include "tools/tabulyx-export/settings_input.h"
#include "tools/tabulyx-export/terminal_progress.h"

namespace tabulyx::host {
namespace {

using Clock = std::filesystem::file_time_type::clock;

std::string ReportName(const CommandLine& cl) { return cl.tables == "-" ? Text(Say::kStandardInput) : cl.tables; }

bool Blank(const std::u16string& text) {
  return text.find_first_not_of(u" \t\r\n\uFEFF") == std::u16string::npos;
}

std::string DestinationOf(ExporterClient& exporter) {
  std::u16string after;
  exporter.GetPropertiesXml(after);
  xml::Document doc;
  doc.Load(after);
  return com::Narrow(doc.SelectSingleNode("/properties/property[name = 'Destination']/value").Text());
}

// The settings of the command line, in the order they apply: each
// Properties XML file, then the --set pairs with the shorthand options.
struct GivenSettings {
  std::vector<std::pair<std::string, std::u16string>> files;  // name, text
  std::vector<GivenSetting> set;
  std::vector<GivenSetting> all;  // everything given, for the checks after
};

bool ReadGivenSettings(const CommandLine& cl, GivenSettings& given, std::string& error) {
  for (const auto& file : cl.properties_files) {
    auto text = ReadTextFile(file, error);
    if (!text) return false;
    for (GivenSetting& setting : SettingsOf(*text, file)) given.all.push_back(std::move(setting));
    given.files.emplace_back(file, std::move(*text));
  }
  for (const auto& [name, value] : cl.settings) given.set.push_back({com::Widen(name), com::Widen(value), "--set"});
  if (cl.destination) given.set.push_back({u"Destination", com::Widen(*cl.destination), "-o"});
  if (cl.overwrite) given.set.push_back({u"OverwriteOutput", u"-1", "--overwrite"});
  if (cl.interactive) given.set.push_back({u"Interactive", u"-1", "--interactive"});
  given.all.insert(given.all.end(), given.set.begin(), given.set.end());
  return true;
}

// Hands the settings over, with the checks the store does not make.
int PutSettings(ExporterClient& exporter, const std::string& exporter_name, const ExporterSettings& declared,
                const GivenSettings& given, std::ostream& err) {
  for (const auto& [file, text] : given.files) {
    WarnAboutUnknownSettings(declared, SettingsOf(text, file), err);
    if (CallResult r = exporter.PutPropertiesXml(text); !r.ok()) {
      Report(err, r, file);
      HintAtValues(declared, SettingsOf(text, file), err);
      return kExitFailed;
    }
  }
  std::string error;
  const auto set_xml = SetPairsXml(declared, given.set, error);
  if (!set_xml) return Fail(err, Text(Say::kDescribeListsThem, {error, exporter_name}), kExitUsage);
  if (CallResult r = exporter.PutPropertiesXml(*set_xml); !r.ok()) {
    Report(err, r);
    HintAtValues(declared, given.set, err);
    return kExitUsage;
  }
  std::u16string after;
  if (CallResult r = exporter.GetPropertiesXml(after); !r.ok()) return Report(err, r);
  WarnAboutValuesNotTaken(declared, given.all, after, err);
  return kExitSuccess;
}

// Prints the file an export wrote, which it leaves in the settings; a user
// who declined to replace a file gets success and no output.
int ReportDestination(ExporterClient& exporter, Clock::time_point started, std::ostream& out, std::ostream& err) {
  const std::string destination = DestinationOf(exporter);
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(destination, ec);
  if (!destination.empty() && !ec && written < started) {
    err << "tabulyx-export: " << Text(Say::kNothingExportedKept, {destination}) << "\n";
    return kExitSuccess;
  }
  out << destination << "\n";
  return kExitSuccess;
}

// A failed export: the exporter's message, the report's name where it is
// the report that could not be read, and what to do about a file in the way.
int ReportFailure(const CommandLine& cl, ExporterClient& exporter, const CallResult& failure, std::ostream& err) {
  // Only now, on the way out, is the report file read again and checked on
  // its own (the exporter took the text; standard input is gone).
  std::string ignored;
  const auto tables = cl.tables == "-" ? std::nullopt : ReadTextFile(cl.tables, ignored);
  const bool unreadable = tables && com::Failed(xml::SaxReader().Parse(*tables));
  Report(err, failure, unreadable ? ReportName(cl) : std::string());
  if (!cl.overwrite && !cl.interactive && !cl.gui) {
    const std::string destination = DestinationOf(exporter);
    const std::string title = com::Narrow(fs::FileTitle(com::Widen(destination)));
    if (!destination.empty() && fs::Exists(com::Widen(destination)) && failure.description.find(title) != std::string::npos)
      Hint(err, Text(Say::kAddOverwrite, {destination}));
  }
  return kExitFailed;
}

int ExportWithWindow(ExporterClient& exporter, const std::u16string& tables, std::ostream& out, std::ostream& err) {
  auto started = Clock::now() - std::chrono::milliseconds(50);
  const GuiOutcome outcome = ShowExportWindow(exporter, [&] {
    started = Clock::now() - std::chrono::milliseconds(50);
    return exporter.Export(tables);  // a copy: a failed export may be tried again
  }, err);
  if (outcome == GuiOutcome::Unavailable) return kExitFailed;
  if (outcome == GuiOutcome::Closed) {
    err << "tabulyx-export: " << Text(Say::kNothingExported) << "\n";
    return kExitSuccess;
  }
  return ReportDestination(exporter, started, out, err);
}

}  // namespace

int RunExport(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  // Waiting for a report to be typed in is not what anyone meant.
  if (cl.tables == "-" && ::isatty(STDIN_FILENO))
    return Fail(err, Text(Say::kNoReport), kExitUsage);
  GivenSettings given;
  std::string error;
  if (!ReadGivenSettings(cl, given, error)) return Fail(err, error);
  auto tables = ReadTextFile(cl.tables, error);
  if (!tables) return Fail(err, error);
  if (Blank(*tables)) return Fail(err, Text(Say::kEmptyReport, {ReportName(cl)}));

  // From here on Ctrl-C, a closed terminal or a kill stop the export at its
  // next safe point, and it removes what it wrote (the inputs are read:
  // nothing waits on a terminal any more).
  std::optional<interrupt::StopOnSignals> stop_on_signals;
  if (!cl.gui) stop_on_signals.emplace();
  auto interrupted = [&] {
    Fail(err, Text(Say::kInterrupted));
    return kExitSignalBase + interrupt::StopSignal();
  };

  std::unique_ptr<ExporterClient> exporter;
  const std::u16string prog_id = ProgIdFor(cl.exporter);
  if (CallResult r = ExporterClient::Create(prog_id, exporter); !r.ok())
    return Report(err, r, Text(Say::kCannotCreate, {com::Narrow(prog_id)}));
  ui::ConsoleMessageBoxes console;
  if (cl.interactive && !cl.gui) {
    if (CallResult r = exporter->SetMessageBoxes(&console); !r.ok()) return Report(err, r);
  }
  ExporterSettings declared;
  if (CallResult r = declared.Load(*exporter); !r.ok()) return Report(err, r);
  if (int status = PutSettings(*exporter, cl.exporter, declared, given, err); status != kExitSuccess) return status;

  if (cl.gui) return ExportWithWindow(*exporter, *tables, out, err);
  if (interrupt::StopRequested()) return interrupted();

  // File times come from a coarse kernel clock that may lag a few
  // milliseconds behind this one.
  const auto started = Clock::now() - std::chrono::milliseconds(50);
  CallResult exported;
  {
    const TerminalProgress progress(stderr, cl.quiet, cl.progress);
    exported = exporter->Export(std::move(*tables));
  }
  // A signal that came after the export's last safe point found the files
  // complete and in place: that is a success.
  if (!exported.ok() && interrupt::StopRequested()) return interrupted();
  if (!exported.ok()) return ReportFailure(cl, *exporter, exported, err);
  return ReportDestination(*exporter, started, out, err);
}

}  // namespace tabulyx::host
