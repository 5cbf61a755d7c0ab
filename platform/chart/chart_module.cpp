// The entry points of ChartSpace.so: the class factory of the chart space,
// the unload check and self-registration.
#include <dlfcn.h>

#include "platform/chart/chart_registration.h"
#include "platform/chart/chart_space_object.h"
#include "platform/chart/module_lock.h"
#include "platform/com/bstr.h"
#include "platform/com/class_factory.h"
#include "platform/fs/files.h"

namespace tabulyx::chart {
namespace {

// The one factory of the module: it lives as long as the module, so its
// references only count for callers; only LockServer keeps the module.
class ChartSpaceFactory final : public com::IClassFactory {
 public:
  com::HRESULT QueryInterface(const com::IID& iid, void** object) override {
    if (!object) return com::E_POINTER;
    if (iid == com::IID_IUnknown || iid == com::IID_IClassFactory) {
      *object = static_cast<com::IClassFactory*>(this);
      AddRef();
      return com::S_OK;
    }
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return refs_.Increment() + 1; }
  std::uint32_t Release() override { return refs_.Decrement() + 1; }

  com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** object) override {
    if (!object) return com::E_POINTER;
    *object = nullptr;
    if (outer) return com::CLASS_E_NOAGGREGATION;
    ChartSpaceObject* created = ChartSpaceObject::Create();
    // Handing over through QueryInterface: an unknown iid destroys it again.
    created->AddRef();
    const com::HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
  }

  com::HRESULT LockServer(bool lock) override {
    if (lock) LockModule();
    else UnlockModule();
    return com::S_OK;
  }

 private:
  com::RefCount refs_;
};

ChartSpaceFactory& Factory() {
  static ChartSpaceFactory factory;
  return factory;
}

// The full path of this library, as registration records it.
std::u16string ModulePath() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<const void*>(&ModulePath), &info) || !info.dli_fname) return {};
  return fs::FullPath(com::Widen(info.dli_fname));
}

}  // namespace
}  // namespace tabulyx::chart

using tabulyx::com::HRESULT;

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const tabulyx::com::CLSID* clsid,
                                                                            const tabulyx::com::IID* iid,
                                                                            void** object) {
  if (!clsid || !iid || !object) return tabulyx::com::E_POINTER;
  *object = nullptr;
  if (!(*clsid == tabulyx::chart::CLSID_ChartSpace)) return tabulyx::com::CLASS_E_CLASSNOTAVAILABLE;
  return tabulyx::chart::Factory().QueryInterface(*iid, object);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return tabulyx::chart::ModuleLockCount() == 0 ? tabulyx::com::S_OK : tabulyx::com::S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  return tabulyx::chart::RegisterChartSpace(tabulyx::chart::ModulePath());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return tabulyx::chart::UnregisterChartSpace();
}
