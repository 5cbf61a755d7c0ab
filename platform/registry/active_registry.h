// The registry the process reads and writes: the machine registry, unless a
// scope puts another in its place (a scratch registry in which libraries
// found next to the tool register themselves, or a test's own).
#pragma once
#include <functional>
#include <string>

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

// Why the active registry cannot be read, as a user needs to hear it: the
// system's text and the machine registry's file, line and reason ("" when
// it reads, or has not been read yet). A lookup that failed because of it
// is not an entry that is missing.
std::string ActiveRegistryProblem();

// Runs a batch of changes so that a machine registry writes its file once,
// when the batch ends (other registries write as they go). The changes made
// stay, whether or not `batch` succeeds; the batch's own result is returned
// unless saving failed.
LSTATUS WithSavedBatch(RegistryApi& registry, const std::function<LSTATUS()>& batch);

}  // namespace tabulyx::registry
