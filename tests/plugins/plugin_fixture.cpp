/*
 * Turns exporter library names into paths in the build output, loads them as modules, and builds
 * the file-backed registry the plugin tests register into.
 */
#include "tests/plugins/plugin_fixture.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"

namespace tabulyx::testing {

std::u16string LibraryPath(const std::string& library) { return com::Widen(std::string(TABULYX_BIN_DIR) + "/" + library); }

const activation::Module& LoadLibrary(const std::string& library) {
  const activation::Module* module = nullptr;
  com::HRESULT hr = activation::LoadModule(LibraryPath(library), &module);
  EXPECT_EQ(hr, com::S_OK) << library;
  // A failed load is first recorded by EXPECT_EQ, naming the library, and then aborts the process,
  // because no module reference could be returned.
  if (!module) std::abort();
  return *module;
}

// Members are built in declaration order: folder, file path, registry over that file, then the
// scope that makes it active. Destruction runs in reverse, so the scope ends before the folder
// goes.
ScratchMachineRegistry::ScratchMachineRegistry()
    : path_(dir_.File("registry.reg")),
      registry_(std::make_unique<registry::MachineRegistry>(com::Widen(path_))),
      scope_(std::make_unique<registry::ScopedActiveRegistry>(*registry_)) {}

std::string ScratchMachineRegistry::FileBytes() const { return ReadBytes(path_); }

}  // namespace tabulyx::testing
