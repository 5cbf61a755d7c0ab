// ComModule: one exporter library as a self-registering in-process server:
// its classes (object map), the lock count that keeps it loaded, one cached
// class factory per class, and registration into the active registry.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/type_library.h"
#include "platform/registrar/categories.h"

namespace tabulyx::framework {

class ComModule;

// One creatable class of a module (an entry of its object map).
struct ClassEntry {
  com::CLSID clsid;
  std::uint32_t registry_script_id = 0;  // "REGISTRY" resource with the class's script
  // Creates a new object and asks it for `iid` (the object locks the module).
  std::function<com::HRESULT(ComModule& module, const com::IID& iid, void** object)> create;
  std::vector<registrar::ComponentCategory> categories;  // implemented component categories
};

class ComModule {
 public:
  // `resource_module`: where the scripts live; `anchor`: any address inside
  // the module's own library, which tells its file path.
  ComModule(std::string resource_module, std::vector<ClassEntry> classes,
            std::function<const com::TypeLibrary&()> type_library, const void* anchor);
  ~ComModule();

  // Live objects and server locks keep the module loaded.
  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  long LockCount() const { return locks_; }

  // DllGetClassObject: the cached factory of `clsid`;
  // CLASS_E_CLASSNOTAVAILABLE for a class the module does not have.
  com::HRESULT GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object);
  // DllCanUnloadNow: S_OK when nothing holds the module, else S_FALSE.
  com::HRESULT CanUnloadNow() const { return locks_ == 0 ? com::S_OK : com::S_FALSE; }
  // DllRegisterServer / DllUnregisterServer against the active registry,
  // under the system default thread locale; the first failure is returned
  // and earlier steps stay done.
  com::HRESULT RegisterServer();
  com::HRESULT UnregisterServer();

  // The full path of the module's library file.
  const std::u16string& path() const { return path_; }
  const std::string& resource_module() const { return resource_module_; }
  const com::TypeLibrary& type_library() const { return type_library_(); }

 private:
  class Factory;
  com::HRESULT Register(bool registering);

  std::string resource_module_;
  std::vector<ClassEntry> classes_;
  std::function<const com::TypeLibrary&()> type_library_;
  std::u16string path_;
  std::atomic<long> locks_{0};
  std::vector<std::unique_ptr<Factory>> factories_;  // one per class, created with the module
};

// The miscellaneous status of the exporters' control class (the %OLEMISC%
// replacement): recompose on resize, cannot link inside, inside-out,
// activate when visible, set client site first.
constexpr std::uint32_t kExportControlMiscStatus = 131473;

}  // namespace tabulyx::framework
