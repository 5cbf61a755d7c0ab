// The commands of tabulyx-export.
#include "tools/tabulyx-export/host.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <iostream>

#include "tools/tabulyx-export/exporter_client.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/gui.h"
#include "tools/tabulyx-export/registration_commands.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/xml/dom.h"
#include "tools/tabulyx-export/command_line.h"
#include "tools/tabulyx-export/input_text.h"

namespace tabulyx::host {
namespace {

std::string Code(com::HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return code;
}

// Prints a failed call as "tabulyx-export: [context: ]description (code)".
int Report(std::ostream& err, const CallResult& failure, const std::string& context = {}) {
  err << "tabulyx-export: " << (context.empty() ? "" : context + ": ") << failure.description << " ("
      << Code(failure.hr) << ")\n";
  return 1;
}

// One property of a Properties XML document.
std::u16string PropertyXml(const std::u16string& name, const std::u16string& type, const std::u16string& value) {
  return u"<property><name>" + xml::EscapeText(name) + u"</name><type>" + xml::EscapeText(type) +
         u"</type><value>" + xml::EscapeText(value) + u"</value></property>";
}

// XPath of a property's declared type, for any name.
std::string TypePath(const std::u16string& name) {
  std::string n = com::Narrow(name);
  std::string literal = n.find('\'') == std::string::npos ? "'" + n + "'" : "\"" + n + "\"";
  return "/properties/property[name = " + literal + "]/type";
}

// Builds a Properties XML for the --set pairs and the convenience options,
// typed as the exporter declares each setting; false with `error` for a
// name the exporter does not have.
bool BuildSettingsXml(ExporterClient& exporter, const CommandLine& cl, std::u16string& out, std::string& error) {
  std::u16string current;
  if (CallResult r = exporter.GetPropertiesXml(current); !r.ok()) {
    error = "cannot read the exporter's settings: " + r.description;
    return false;
  }
  xml::Document doc;
  doc.Load(current);
  std::vector<std::pair<std::string, std::string>> pairs = cl.settings;
  if (cl.destination) pairs.emplace_back("Destination", *cl.destination);
  if (cl.overwrite) pairs.emplace_back("OverwriteOutput", "-1");
  if (cl.interactive) pairs.emplace_back("Interactive", "-1");
  out = u"<properties>";
  for (const auto& [name, value] : pairs) {
    std::u16string wide_name = com::Widen(name);
    xml::Node type = doc.SelectSingleNode(TypePath(wide_name));
    if (!type) {
      error = "'" + name + "' is not a setting of this exporter (see 'tabulyx-export defaults NAME')";
      return false;
    }
    out += PropertyXml(wide_name, type.Text(), com::Widen(value));
  }
  out += u"</properties>";
  return true;
}

// Draws "Writing table 12" (or "12 of 2000") on a terminal's standard
// error, at most ten times a second; `shown` tells whether a line was drawn.
ui::ProgressSink TerminalProgress(bool& shown) {
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  return [&shown, last](const std::u16string& what, size_t done, size_t total) {
    auto now = std::chrono::steady_clock::now();
    if (shown && now - *last < std::chrono::milliseconds(100) && done != total) return;
    *last = now;
    shown = true;
    if (total > 0) std::fprintf(stderr, "\r%s %zu of %zu", com::Narrow(what).c_str(), done, total);
    else std::fprintf(stderr, "\r%s %zu", com::Narrow(what).c_str(), done);
    std::fflush(stderr);
  };
}

// Creates the exporter the command line names; null after printing why not.
std::unique_ptr<ExporterClient> CreateExporter(const CommandLine& cl, std::ostream& err) {
  std::unique_ptr<ExporterClient> exporter;
  const std::u16string prog_id = ProgIdFor(cl.exporter);
  if (CallResult r = ExporterClient::Create(prog_id, exporter); !r.ok()) {
    Report(err, r, "cannot create " + com::Narrow(prog_id));
    return nullptr;
  }
  return exporter;
}

int Defaults(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  auto exporter = CreateExporter(cl, err);
  if (!exporter) return 1;
  std::u16string xml;
  if (CallResult r = exporter->GetPropertiesXml(xml); !r.ok()) return Report(err, r);
  out << com::Narrow(xml);
  if (!xml.empty() && xml.back() != u'\n') out << "\n";
  return 0;
}

int ReportDestination(ExporterClient& exporter, std::filesystem::file_time_type started, std::ostream& out,
                      std::ostream& err);

int Export(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  auto exporter = CreateExporter(cl, err);
  if (!exporter) return 1;
  ui::ConsoleMessageBoxes console;
  if (cl.interactive && !cl.gui) {
    if (CallResult r = exporter->SetMessageBoxes(&console); !r.ok()) return Report(err, r);
  }

  std::string error;
  for (const auto& file : cl.properties_files) {
    auto text = ReadTextFile(file, error);
    if (!text) {
      err << "tabulyx-export: " << error << "\n";
      return 1;
    }
    if (CallResult r = exporter->PutPropertiesXml(*text); !r.ok()) return Report(err, r, file);
  }
  std::u16string settings;
  if (!BuildSettingsXml(*exporter, cl, settings, error)) {
    err << "tabulyx-export: " << error << "\n";
    return 2;
  }
  if (CallResult r = exporter->PutPropertiesXml(settings); !r.ok()) return Report(err, r);
  auto tables = ReadTextFile(cl.tables, error);
  if (!tables) {
    err << "tabulyx-export: " << error << "\n";
    return 1;
  }

  // File times come from a coarse kernel clock that may lag a few
  // milliseconds behind this one.
  auto started = std::filesystem::file_time_type::clock::now() - std::chrono::milliseconds(50);
  if (cl.gui) {
    const GuiOutcome outcome = ShowExportWindow(*exporter, [&] {
      started = std::filesystem::file_time_type::clock::now() - std::chrono::milliseconds(50);
      return exporter->Export(*tables);  // a copy: a failed export may be tried again
    }, err);
    if (outcome == GuiOutcome::Unavailable) return 1;
    if (outcome == GuiOutcome::Closed) {
      err << "tabulyx-export: nothing was exported\n";
      return 0;
    }
    return ReportDestination(*exporter, started, out, err);
  }

  bool progress_shown = false;
  if (!cl.quiet && ::isatty(STDERR_FILENO)) ui::SetProgressSink(TerminalProgress(progress_shown));
  CallResult exported = exporter->Export(std::move(*tables));
  ui::SetProgressSink({});
  if (progress_shown) std::fputc('\n', stderr);
  if (!exported.ok()) return Report(err, exported);
  return ReportDestination(*exporter, started, out, err);
}

// Prints the file an export wrote, which it leaves in the settings; a user
// who declined to replace a file gets success and no output.
int ReportDestination(ExporterClient& exporter, std::filesystem::file_time_type started, std::ostream& out,
                      std::ostream& err) {
  std::u16string after;
  exporter.GetPropertiesXml(after);
  xml::Document doc;
  doc.Load(after);
  const std::string destination =
      com::Narrow(doc.SelectSingleNode("/properties/property[name = 'Destination']/value").Text());
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(destination, ec);
  if (!destination.empty() && !ec && written < started) {
    err << "tabulyx-export: nothing was exported; " << destination << " was kept as it was\n";
    return 0;
  }
  out << destination << "\n";
  return 0;
}

// Renders with the HTML renderer class: its properties from --set, --table
// and --body-only; the page to -o FILE or to standard output.
int RenderHtml(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  auto renderer = CreateExporter(cl, err);
  if (!renderer) return 1;
  std::vector<std::pair<std::string, std::string>> settings = cl.settings;
  if (cl.table) settings.emplace_back("TableName", *cl.table);
  if (cl.body_only) settings.emplace_back("OutputBodyOnly", "True");
  for (const auto& [name, value] : settings) {
    if (CallResult r = renderer->PutProperty(com::Widen(name), com::Variant::Str(com::Widen(value))); !r.ok())
      return Report(err, r, name);
  }
  std::string error;
  auto tables = ReadTextFile(cl.tables, error);
  if (!tables) {
    err << "tabulyx-export: " << error << "\n";
    return 1;
  }
  std::vector<com::Variant> args = {com::Variant::Str(std::move(*tables))};
  if (cl.destination) args.push_back(com::Variant::Str(fs::FullPath(com::Widen(*cl.destination))));
  com::Variant page;
  if (CallResult r = renderer->CallMethod(u"Render", std::move(args), &page); !r.ok()) return Report(err, r);
  if (cl.destination) out << com::Narrow(fs::FullPath(com::Widen(*cl.destination))) << "\n";
  else if (page.type() == com::VT_BSTR) out << com::Narrow(page.str());
  return 0;
}

}  // namespace

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto cl = ParseCommandLine(args, error);
  if (!cl) {
    err << "tabulyx-export: " << error << "\n";
    return 2;
  }
  if (cl->command == "help") {
    out << UsageText();
    return 0;
  }
  if (cl->command == "version") {
    out << "tabulyx-export 1.0\n";
    return 0;
  }
  if (cl->command == "list") return ListExporters(out, err);
  if (cl->command == "register") return RegisterLibraries(cl->libraries, false, out, err);
  if (cl->command == "unregister") return RegisterLibraries(cl->libraries, true, out, err);
  if (ProgIdFor(cl->exporter).empty()) {
    err << "tabulyx-export: no exporter '" << cl->exporter
        << "' (formats: csv, html, docx, xlsx, pptx; names: Flatwright, Webwright, Docwright, Sheetwright, "
           "Slidewright; or a program id)\n";
    return 2;
  }
  if (cl->command == "defaults") return Defaults(*cl, out, err);
  if (cl->command == "render") return RenderHtml(*cl, out, err);
  return Export(*cl, out, err);
}

}  // namespace tabulyx::host
