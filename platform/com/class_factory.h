// IClassFactory: what a module hands out per class to create its objects.
#pragma once
#include "platform/com/unknown.h"

namespace tabulyx::com {

// {00000001-0000-0000-C000-000000000046}
inline const IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IClassFactory : public IUnknown {
 public:
  // Creates an object and asks it for `iid`. An `outer` object (aggregation)
  // is refused with CLASS_E_NOAGGREGATION.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
  // Keeps the module loaded (true) or releases that hold (false).
  virtual HRESULT LockServer(bool lock) = 0;
};

// The entry points every module exports, with C linkage (as the loader
// finds them by name).
using DllGetClassObjectFn = HRESULT (*)(const CLSID* clsid, const IID* iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

}  // namespace tabulyx::com
