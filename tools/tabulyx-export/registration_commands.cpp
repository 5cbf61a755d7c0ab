/*
 * Implements list, register and unregister. ListExporters enumerates the subkeys of one
 * local-machine registry key, one per exporter, and resolves each key's ClassId to a program id
 * through activation. RegisterLibraries loads each library as an activation module and calls its
 * register or unregister entry. Both commands write results to out and failures to err, and return
 * 0 or 1 as the exit status.
 */
#include "tools/tabulyx-export/registration_commands.h"

#include <cstdio>
#include <ostream>

#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/exporter_client.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {
namespace {

constexpr char16_t kExporterList[] = u"SOFTWARE\\Quelvane\\Qv Table Exports";

}  // namespace

int ListExporters(std::ostream& out, std::ostream& err) {
  registry::RegistryApi& reg = registry::ActiveRegistry();
  registry::Key list;
  // If the list key cannot be opened, EnumKeys is skipped and the open status is the one judged
  // below.
  registry::LSTATUS status =
      reg.OpenKey(registry::RootKey(registry::Root::LocalMachine), kExporterList, registry::KEY_READ, list);
  std::vector<std::u16string> keys;
  if (status == 0) status = reg.EnumKeys(list, keys);
  // A status of 2 is not treated as an error: keys stays empty and the no-exporters message
  // follows with exit 0.
  if (status != 0 && status != 2) {
    std::string reason = com::Narrow(com::SystemMessageText(com::HresultFromWin32(status)));
    // When the active registry is a MachineRegistry, its own last error is added in parentheses.
    if (auto* machine = dynamic_cast<registry::MachineRegistry*>(&reg); machine && !machine->LastError().empty())
      reason += " (" + machine->LastError() + ")";
    err << "tabulyx-export: " << Text(Say::kCannotReadRegistry, {reason}) << "\n";
    return 1;
  }
  // An empty list is reported on err but still exits with 0.
  if (keys.empty()) {
    err << Text(Say::kNoExportersRegistered) << "\n";
    return 0;
  }
  for (const auto& name : keys) {
    registry::Key key;
    std::u16string display, class_id, prog_id;
    // A subkey that cannot be opened still gets a line, with an empty display name.
    if (reg.OpenKey(list, name, registry::KEY_READ, key) == 0) {
      reg.QueryString(key, u"", display);
      reg.QueryString(key, u"ClassId", class_id);
    }
    // Each line is tab-separated: display name, key name, and the program id or the not-registered
    // text.
    if (auto clsid = com::ParseGuid(class_id)) activation::ProgIdFromClsid(*clsid, &prog_id);
    out << com::Narrow(display) << "\t" << com::Narrow(name) << "\t"
        << (prog_id.empty() ? Text(Say::kClassNotRegistered) : com::Narrow(prog_id)) << "\n";
  }
  return 0;
}

int RegisterLibraries(const std::vector<std::string>& libraries, bool unregister, std::ostream& out,
                      std::ostream& err) {
  std::vector<std::u16string> paths;
  if (libraries.empty()) {
    // With no libraries given, the libraries of KnownExporters are taken from the tool's folder.
    for (const auto& exporter : KnownExporters())
      paths.push_back(fs::Join(ToolFolder(), com::Widen(exporter.library)));
  } else {
    for (const auto& library : libraries) paths.push_back(fs::FullPath(com::Widen(library)));
  }
  int status = 0;
  for (const auto& path : paths) {
    const activation::Module* module = nullptr;
    com::HRESULT hr = activation::LoadModule(path, &module);
    // The entry point is called only if the module loaded. A failure in either step reports the
    // path, the description and the code, sets the status to 1, and moves on to the next library.
    if (com::Succeeded(hr)) hr = unregister ? module->unregister_server() : module->register_server();
    if (com::Failed(hr)) {
      CallResult failure = FailureOf(hr);
      err << "tabulyx-export: " << Text(unregister ? Say::kUnregistering : Say::kRegistering, {com::Narrow(path)})
          << ": " << failure.description << " (" << Code(hr) << ")\n";
      status = 1;
      continue;
    }
    out << Text(unregister ? Say::kUnregistered : Say::kRegistered, {com::Narrow(path)}) << "\n";
  }
  return status;
}

}  // namespace tabulyx::host
