// A registry for the Office exports' tests: the machine's built-ins (the
// engine's Excel, Word and PowerPoint registered) plus what a test adds.
#pragma once
#include <string>

#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

class OfficeRegistry {
 public:
  OfficeRegistry();
  // The Excel version the Office generation is read from
  // ("Excel.Application.11": before Office 2007).
  void SetCurVer(const std::u16string& version);
  // The user has not trusted programmatic access to the application's
  // ("Excel", "PowerPoint", "Word") VBA projects.
  void DenyVbaAccess(const std::u16string& application);

 private:
  TempDir dir_;
  registry::MachineRegistry registry_;
  registry::ScopedActiveRegistry scope_;
};

}  // namespace tabulyx::testing
