// The commands of tabulyx-export.
#include "tools/tabulyx-export/host.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <iostream>

#include "deliverables/catalog.h"
#include "platform/com/bstr.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/xml/dom.h"
#include "tools/tabulyx-export/command_line.h"
#include "tools/tabulyx-export/input_text.h"

namespace tabulyx::host {
namespace {

// The failure as the user should read it: the error description and code.
std::string DescribeFailure(com::HRESULT hr) {
  std::string text;
  if (auto info = com::GetErrorInfo()) text = com::Narrow(info->description);
  if (text.empty()) text = com::Narrow(com::SystemMessageText(hr));
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return text.empty() ? std::string("error ") + code : text + " (" + code + ")";
}

// One property of a Properties XML document.
std::u16string PropertyXml(const std::u16string& name, const std::u16string& type, const std::u16string& value) {
  return u"<property><name>" + xml::EscapeText(name) + u"</name><type>" + xml::EscapeText(type) +
         u"</type><value>" + xml::EscapeText(value) + u"</value></property>";
}

// Builds a Properties XML for the --set pairs and the convenience options,
// typed as the exporter declares each setting; false with `error` for a
// name the exporter does not have.
bool BuildSettingsXml(framework::CExport& exporter, const CommandLine& cl, std::u16string& out, std::string& error) {
  std::u16string current;
  if (com::Failed(exporter.GetPropertiesXml(&current))) {
    error = "cannot read the exporter's settings";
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
    xml::Node type = doc.SelectSingleNode(framework::CExportProperties::TypePath(wide_name));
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

int Defaults(const deliverables::ExporterEntry& entry, std::ostream& out, std::ostream& err) {
  auto exporter = entry.create();
  std::u16string xml;
  if (com::HRESULT hr = exporter->GetPropertiesXml(&xml); com::Failed(hr)) {
    err << "tabulyx-export: " << DescribeFailure(hr) << "\n";
    return 1;
  }
  out << com::Narrow(xml);
  if (!xml.empty() && xml.back() != u'\n') out << "\n";
  return 0;
}

int Export(const deliverables::ExporterEntry& entry, const CommandLine& cl, std::ostream& out, std::ostream& err) {
  auto exporter = entry.create();
  ui::ConsoleMessageBoxes console;
  if (cl.interactive) exporter->SetMessageBoxes(&console);

  std::string error;
  for (const auto& file : cl.properties_files) {
    auto text = ReadTextFile(file, error);
    if (!text) {
      err << "tabulyx-export: " << error << "\n";
      return 1;
    }
    if (com::HRESULT hr = exporter->PutPropertiesXml(*text); com::Failed(hr)) {
      err << "tabulyx-export: " << file << ": " << DescribeFailure(hr) << "\n";
      return 1;
    }
  }
  std::u16string settings;
  if (!BuildSettingsXml(*exporter, cl, settings, error)) {
    err << "tabulyx-export: " << error << "\n";
    return 2;
  }
  if (com::HRESULT hr = exporter->PutPropertiesXml(settings); com::Failed(hr)) {
    err << "tabulyx-export: " << DescribeFailure(hr) << "\n";
    return 1;
  }
  auto tables = ReadTextFile(cl.tables, error);
  if (!tables) {
    err << "tabulyx-export: " << error << "\n";
    return 1;
  }

  bool progress_shown = false;
  if (!cl.quiet && ::isatty(STDERR_FILENO)) ui::SetProgressSink(TerminalProgress(progress_shown));
  com::Variant result;
  com::HRESULT hr = exporter->Export(std::move(*tables), &result);
  ui::SetProgressSink({});
  if (progress_shown) std::fputc('\n', stderr);
  if (com::Failed(hr)) {
    err << "tabulyx-export: " << DescribeFailure(hr) << "\n";
    return 1;
  }
  std::u16string destination;
  exporter->properties().GetString(u"Destination", &destination);
  out << com::Narrow(destination) << "\n";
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
  const deliverables::ExporterEntry* entry = deliverables::FindExporter(cl->exporter);
  if (!entry) {
    err << "tabulyx-export: no exporter '" << cl->exporter
        << "' (formats: csv, html, docx, xlsx, pptx; names: Flatwright, Webwright, Docwright, Sheetwright, "
           "Slidewright)\n";
    return 2;
  }
  if (cl->command == "defaults") return Defaults(*entry, out, err);
  return Export(*entry, *cl, out, err);
}

}  // namespace tabulyx::host
