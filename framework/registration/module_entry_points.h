// The four entry points an exporter library exports by name, defined once
// for a module: TABULYX_MODULE_ENTRY_POINTS(Accessor) where Accessor() returns
// the library's ComModule.
#pragma once
#include "framework/registration/com_module.h"

// Expands to four extern "C" functions with default visibility, so the loader finds them by their
// unmangled names even when other symbols are hidden. Use it once per library, since a second
// expansion would define them twice. Each function calls `module_accessor` anew and forwards to
// the ComModule it returns. DllGetClassObject rejects a null class or interface pointer with
// E_POINTER before forwarding, and leaves the check of a null `object` to GetClassObject.
#define TABULYX_MODULE_ENTRY_POINTS(module_accessor)                                                          \
  extern "C" __attribute__((visibility("default"))) tabulyx::com::HRESULT DllGetClassObject(                  \
      const tabulyx::com::CLSID* clsid, const tabulyx::com::IID* iid, void** object) {                        \
    if (!clsid || !iid) return tabulyx::com::E_POINTER;                                                       \
    return module_accessor().GetClassObject(*clsid, *iid, object);                                            \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) tabulyx::com::HRESULT DllCanUnloadNow() {                 \
    return module_accessor().CanUnloadNow();                                                                  \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) tabulyx::com::HRESULT DllRegisterServer() {               \
    return module_accessor().RegisterServer();                                                                \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) tabulyx::com::HRESULT DllUnregisterServer() {             \
    return module_accessor().UnregisterServer();                                                              \
  }
