// Creating objects of registered classes (CLSIDFromProgID, CoCreateInstance):
// program id to class id through the active registry, class id to module
// path through its InprocServer32 key, and the module loaded once and asked
// for its class factory.
#pragma once
#include <string>

#include "platform/com/class_factory.h"

namespace tabulyx::activation {

// HKCR\<prog_id>\CLSID of the active registry. CO_E_CLASSSTRING when the
// program id is not registered or names no valid class id.
com::HRESULT ClsidFromProgId(const std::u16string& prog_id, com::CLSID* clsid);

// HKCR\CLSID\{clsid}\ProgID; REGDB_E_CLASSNOTREG when absent.
com::HRESULT ProgIdFromClsid(const com::CLSID& clsid, std::u16string* prog_id);

// The class factory of a registered in-process class. REGDB_E_CLASSNOTREG
// when the class has no InprocServer32 path; a module that cannot be loaded
// fails as LoadModule does.
com::HRESULT GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object);

// Creates an object of a registered class and asks it for `iid`.
com::HRESULT CreateInstance(const com::CLSID& clsid, com::IUnknown* outer, const com::IID& iid, void** object);

// The entry points of a loaded module.
struct Module {
  std::u16string path;
  com::DllGetClassObjectFn get_class_object = nullptr;
  com::DllCanUnloadNowFn can_unload_now = nullptr;
  com::DllRegisterServerFn register_server = nullptr;
  com::DllUnregisterServerFn unregister_server = nullptr;
};

// Loads the module at `path` (an absolute path) once per process and finds
// its four entry points. A file that is missing, is not a loadable library
// or lacks an entry point fails with an error naming the path (and the
// missing entry point), set as the thread's error information; nothing is
// left loaded then.
com::HRESULT LoadModule(const std::u16string& path, const Module** module);

// Unloads the modules whose DllCanUnloadNow says S_OK (CoFreeUnusedLibraries).
void FreeUnusedModules();

}  // namespace tabulyx::activation
