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

// A class factory that its module owns for the module's whole life:
// references only count for callers, and only LockServer keeps the module
// loaded. Subclasses create the objects and hold the module's lock count.
class ModuleClassFactory : public IClassFactory {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return refs_.Increment() + 1; }
  std::uint32_t Release() override { return refs_.Decrement() + 1; }

  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) final {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Create(iid, object);
  }

 protected:
  // Makes a new object and asks it for `iid` (`object` is already null).
  virtual HRESULT Create(const IID& iid, void** object) = 0;

 private:
  RefCount refs_;
};

// The entry points every module exports, with C linkage (as the loader
// finds them by name).
using DllGetClassObjectFn = HRESULT (*)(const CLSID* clsid, const IID* iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

}  // namespace tabulyx::com
