/*
 * Implements render. It copies the command line's settings, adds the ones its options imply, and
 * puts each on a renderer created from the exporter's program id as a string property. It then
 * calls Render with the tables text and, with -o, the destination path. The output is the
 * destination's full path when a file was written, otherwise the returned HTML string.
 */
#include "tools/tabulyx-export/render_command.h"

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/input_text.h"

namespace tabulyx::host {
namespace {

// Names are compared without regard to case, so "destination=" counts as Destination.
bool Given(const std::vector<std::pair<std::string, std::string>>& settings, std::string_view name) {
  for (const auto& [given, value] : settings)
    if (com::EqualsIgnoreCase(com::Widen(given), com::Widen(name))) return true;
  return false;
}

}  // namespace

int RenderHtml(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  std::vector<std::pair<std::string, std::string>> settings = cl.settings;
  // Chart pictures go into the files folder of Destination, or of the -o
  // file; to standard output without either there is no folder for them,
  // and the current directory is nobody's choice.
  if (!cl.destination && !Given(settings, "Destination")) {
    // A DisplayOption the user gave is rejected with the usage status rather than silently
    // overridden.
    if (Given(settings, "DisplayOption"))
      return Fail(err,
                  Text(Say::kChartsNeedAFolder),
                  kExitUsage);
    // Added to the copy so that it is put together with the user's settings.
    settings.emplace_back("DisplayOption", "0");
  }
  std::unique_ptr<ExporterClient> renderer;
  const std::u16string prog_id = ProgIdFor(cl.exporter);
  if (CallResult r = ExporterClient::Create(prog_id, renderer); !r.ok())
    return Report(err, r, Text(Say::kCannotCreate, {com::Narrow(prog_id)}));
  // These option-derived settings come after the user's pairs and are therefore put after them.
  if (cl.table) settings.emplace_back("TableName", *cl.table);
  if (cl.body_only) settings.emplace_back("OutputBodyOnly", "True");
  for (const auto& [name, value] : settings) {
    // Every value is put as a string. The first failure stops the command and is reported with the
    // setting's name.
    if (CallResult r = renderer->PutProperty(com::Widen(name), com::Variant::Str(com::Widen(value))); !r.ok())
      return Report(err, r, name);
  }
  std::string error;
  // The tables path may be "-", which reads standard input.
  auto tables = ReadTextFile(cl.tables, error);
  if (!tables) return Fail(err, error);
  std::vector<com::Variant> args = {com::Variant::Str(std::move(*tables))};
  // The destination is passed as a full path, the same path that is printed afterwards.
  if (cl.destination) args.push_back(com::Variant::Str(fs::FullPath(com::Widen(*cl.destination))));
  com::Variant page;
  if (CallResult r = renderer->CallMethod(u"Render", std::move(args), &page); !r.ok()) return Report(err, r);
  if (cl.destination) out << com::Narrow(fs::FullPath(com::Widen(*cl.destination))) << "\n";
  else if (page.type() == com::VT_BSTR) out << com::Narrow(page.str());
  return kExitSuccess;
}

}  // namespace tabulyx::host
