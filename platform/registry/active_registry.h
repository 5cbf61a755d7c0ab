// The registry the process reads and writes: the machine registry, unless a
// scope puts another in its place (a scratch registry in which libraries
// found next to the tool register themselves, or a test's own).
#pragma once
#include <functional>

#include "platform/registry/registry_api.h"

namespace tabulyx::registry {

// The registry in charge; the machine registry when no override is active.
RegistryApi& ActiveRegistry();

// Makes `registry` the active one for the life of this object (nesting
// restores the previous one). Not owned; must outlive the scope.
class ScopedActiveRegistry {
 public:
  explicit ScopedActiveRegistry(RegistryApi& registry);
  ~ScopedActiveRegistry();
  ScopedActiveRegistry(const ScopedActiveRegistry&) = delete;
  ScopedActiveRegistry& operator=(const ScopedActiveRegistry&) = delete;

 private:
  RegistryApi* previous_;
};

// Runs a batch of changes so that a machine registry writes its file once,
// when the batch ends (other registries write as they go). The changes made
// stay, whether or not `batch` succeeds; the batch's own result is returned
// unless saving failed.
LSTATUS WithSavedBatch(RegistryApi& registry, const std::function<LSTATUS()>& batch);

}  // namespace tabulyx::registry
