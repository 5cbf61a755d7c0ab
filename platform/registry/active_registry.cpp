/*
 * Holds one process-wide override pointer that ScopedActiveRegistry swaps in and out and
 * ActiveRegistry reads, falling back to the machine registry singleton. The other two functions
 * act only when the registry is a MachineRegistry: one phrases its last failure, the other
 * brackets a batch with Begin and Commit.
 */
#include "platform/registry/active_registry.h"

#include <atomic>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/registry/machine_registry.h"

namespace tabulyx::registry {
namespace {
std::atomic<RegistryApi*> g_override{nullptr};
}

RegistryApi& ActiveRegistry() {
  RegistryApi* active = g_override.load();
  return active ? *active : MachineRegistry::Instance();
}

// exchange hands back the override being replaced, so nested scopes restore in reverse order.
ScopedActiveRegistry::ScopedActiveRegistry(RegistryApi& registry) : previous_(g_override.exchange(&registry)) {}

ScopedActiveRegistry::~ScopedActiveRegistry() { g_override.store(previous_); }

std::string ActiveRegistryProblem() {
  auto* machine = dynamic_cast<MachineRegistry*>(&ActiveRegistry());
  if (!machine || machine->LastError().empty()) return {};
  return com::Narrow(com::SystemMessageText(com::HresultFromWin32(com::win32::ERROR_BADDB))) + " (" +
         machine->LastError() + ")";
}

LSTATUS WithSavedBatch(RegistryApi& registry, const std::function<LSTATUS()>& batch) {
  auto* machine = dynamic_cast<MachineRegistry*>(&registry);
  if (!machine) return batch();
  machine->Begin();
  LSTATUS result = batch();
  LSTATUS saved = machine->Commit();
  return saved != 0 ? saved : result;
}

}  // namespace tabulyx::registry
