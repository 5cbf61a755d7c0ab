#include "platform/registry/active_registry.h"

#include <atomic>

#include "platform/registry/machine_registry.h"

namespace tabulyx::registry {
namespace {
std::atomic<RegistryApi*> g_override{nullptr};
}

RegistryApi& ActiveRegistry() {
  RegistryApi* active = g_override.load();
  return active ? *active : MachineRegistry::Instance();
}

ScopedActiveRegistry::ScopedActiveRegistry(RegistryApi& registry) : previous_(g_override.exchange(&registry)) {}

ScopedActiveRegistry::~ScopedActiveRegistry() { g_override.store(previous_); }

LSTATUS WithSavedBatch(RegistryApi& registry, const std::function<LSTATUS()>& batch) {
  auto* machine = dynamic_cast<MachineRegistry*>(&registry);
  if (!machine) return batch();
  machine->Begin();
  LSTATUS result = batch();
  LSTATUS saved = machine->Commit();
  return saved != 0 ? saved : result;
}

}  // namespace tabulyx::registry
