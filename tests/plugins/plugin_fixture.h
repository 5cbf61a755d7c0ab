// Loading the built exporter libraries and registering them into a
// registry file of the test's own.
#pragma once
#include <memory>
#include <string>

#include "platform/activation/activation.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

// The five library names, in the product's order.
inline const char* const kExporterLibraries[] = {"Flatwright.so", "Webwright.so", "Docwright.so", "Sheetwright.so",
                                                 "Slidewright.so"};

// The path of a built exporter library.
std::u16string LibraryPath(const std::string& library);

// A loaded library's entry points; fails the test when it does not load.
const activation::Module& LoadLibrary(const std::string& library);

// A machine registry kept in a file of a temporary folder, active for the
// fixture's life.
class ScratchMachineRegistry {
 public:
  ScratchMachineRegistry();
  registry::MachineRegistry& registry() { return *registry_; }
  // The registry file's bytes ("<missing>" before the first write).
  std::string FileBytes() const;
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
  std::unique_ptr<registry::MachineRegistry> registry_;
  std::unique_ptr<registry::ScopedActiveRegistry> scope_;
};

}  // namespace tabulyx::testing
