// Class activation through the registry and the module loader.
#include "platform/activation/activation.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/registry/active_registry.h"

namespace tabulyx::activation {
namespace {

// A module's entry points together with the dlopen handle that keeps them valid. It is held by
// unique_ptr, so the Module* handed out keeps its address while the map changes.
struct LoadedModule {
  Module entry;
  void* handle = nullptr;
};

// Guards Modules(); the function-local static is built on first use, before any load can take the
// lock.
std::mutex& ModulesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Loaded modules keyed by the path string exactly as given; a different spelling of the same file
// is a separate entry.
std::map<std::u16string, std::unique_ptr<LoadedModule>>& Modules() {
  static std::map<std::u16string, std::unique_ptr<LoadedModule>> modules;
  return modules;
}

// Records the description as the thread's error information, then returns `hr` so that callers can
// fail in one expression.
com::HRESULT Fail(com::HRESULT hr, const std::u16string& description) {
  auto info = std::make_shared<com::ErrorInfo>();
  info->description = description;
  com::SetErrorInfo(std::move(info));
  return hr;
}

// The default value of a key below HKEY_CLASSES_ROOT; false when absent.
bool ReadClassesString(const std::u16string& subkey, const std::u16string& name, std::u16string& value) {
  // Both registry calls report success as 0; any other result is treated as an absent value.
  registry::RegistryApi& reg = registry::ActiveRegistry();
  registry::Key key;
  if (reg.OpenKey(registry::RootKey(registry::Root::ClassesRoot), subkey, registry::KEY_READ, key) != 0) return false;
  return reg.QueryString(key, name, value) == 0;
}

}  // namespace

com::HRESULT ClsidFromProgId(const std::u16string& prog_id, com::CLSID* clsid) {
  if (!clsid) return com::E_POINTER;
  std::u16string text;
  // An empty id is refused before the registry is read; e.g. "A.B" reads the default value of
  // HKCR\A.B\CLSID.
  if (prog_id.empty() || !ReadClassesString(prog_id + u"\\CLSID", u"", text)) return com::CO_E_CLASSSTRING;
  // A value that does not parse as a GUID gets the same code as a missing one.
  auto parsed = com::ParseGuid(text);
  if (!parsed) return com::CO_E_CLASSSTRING;
  *clsid = *parsed;
  return com::S_OK;
}

com::HRESULT ProgIdFromClsid(const com::CLSID& clsid, std::u16string* prog_id) {
  if (!prog_id) return com::E_POINTER;
  if (!ReadClassesString(u"CLSID\\" + com::ToString(clsid) + u"\\ProgID", u"", *prog_id))
    return com::REGDB_E_CLASSNOTREG;
  return com::S_OK;
}

com::HRESULT LoadModule(const std::u16string& path, const Module** module) {
  if (!module) return com::E_POINTER;
  // The whole find-or-load runs under the lock, so two threads loading one path end up with a
  // single entry.
  std::lock_guard lock(ModulesMutex());
  auto found = Modules().find(path);
  if (found != Modules().end()) {
    *module = &found->second->entry;
    return com::S_OK;
  }
  const std::string native = com::Narrow(path);
  struct stat st;
  // stat runs first so that a missing file gets its own code, ERROR_FILE_NOT_FOUND, rather than
  // dlopen's general failure.
  if (::stat(native.c_str(), &st) != 0)
    return Fail(com::HresultFromWin32(com::win32::ERROR_FILE_NOT_FOUND),
                u"The exporter library '" + path + u"' does not exist.");
  // RTLD_NOW resolves every symbol at load time, so unresolved dependencies fail here and not on a
  // first call. RTLD_LOCAL keeps each module's exports, which share the same four names, out of
  // the global symbol namespace.
  void* handle = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    return Fail(com::E_FAIL, u"The exporter library '" + path + u"' cannot be loaded: " +
                                 com::Widen(reason ? reason : "unknown reason"));
  }
  auto loaded = std::make_unique<LoadedModule>();
  loaded->handle = handle;
  loaded->entry.path = path;
  struct Entry {
    const char* name;
    void** slot;
  } entries[] = {
      {"DllGetClassObject", reinterpret_cast<void**>(&loaded->entry.get_class_object)},
      {"DllCanUnloadNow", reinterpret_cast<void**>(&loaded->entry.can_unload_now)},
      {"DllRegisterServer", reinterpret_cast<void**>(&loaded->entry.register_server)},
      {"DllUnregisterServer", reinterpret_cast<void**>(&loaded->entry.unregister_server)},
  };
  // All four entry points are required. At the first missing one the handle is closed and nothing
  // is cached, so a later call tries the load again.
  for (const auto& e : entries) {
    *e.slot = ::dlsym(handle, e.name);
    if (!*e.slot) {
      ::dlclose(handle);
      return Fail(com::E_FAIL, u"'" + path + u"' is not an exporter library: it has no entry point " +
                                   com::Widen(e.name) + u".");
    }
  }
  *module = &loaded->entry;
  // The module is cached only after every step has succeeded.
  Modules().emplace(path, std::move(loaded));
  return com::S_OK;
}

com::HRESULT GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  std::u16string path;
  // An empty InprocServer32 value counts as an unregistered class.
  if (!ReadClassesString(u"CLSID\\" + com::ToString(clsid) + u"\\InprocServer32", u"", path) || path.empty())
    return com::REGDB_E_CLASSNOTREG;
  const Module* module = nullptr;
  if (com::HRESULT hr = LoadModule(path, &module); com::Failed(hr)) return hr;
  // The module's own DllGetClassObject fills `object`, and its result is returned unchanged.
  return module->get_class_object(&clsid, &iid, object);
}

com::HRESULT CreateInstance(const com::CLSID& clsid, com::IUnknown* outer, const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  com::IClassFactory* factory = nullptr;
  com::HRESULT hr = GetClassObject(clsid, com::IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (com::Failed(hr)) return hr;
  hr = factory->CreateInstance(outer, iid, object);
  // The factory reference is released whether or not creation succeeded.
  factory->Release();
  return hr;
}

void FreeUnusedModules() {
  std::lock_guard lock(ModulesMutex());
  for (auto it = Modules().begin(); it != Modules().end();) {
    // Each module decides for itself; one answering anything but S_OK stays loaded. erase returns
    // the next iterator, so the walk continues past the removed entry.
    if (it->second->entry.can_unload_now() == com::S_OK) {
      ::dlclose(it->second->handle);
      it = Modules().erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tabulyx::activation
