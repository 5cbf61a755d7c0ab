// The entry points of ChartSpace.so: the class factory of the chart space,
// the unload check and self-registration.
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
class ChartSpaceFactory final : public com::ModuleClassFactory {
 public:
  com::HRESULT LockServer(bool lock) override {
    if (lock) LockModule();
    else UnlockModule();
    return com::S_OK;
  }

 private:
  com::HRESULT Create(const com::IID& iid, void** object) override {
    ChartSpaceObject* created = ChartSpaceObject::Create();
    // Handing over through QueryInterface: an unknown iid destroys it again.
    created->AddRef();
    const com::HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
  }
};

ChartSpaceFactory& Factory() {
  static ChartSpaceFactory factory;
  return factory;
}

// The full path of this library, as registration records it.
std::u16string ModulePath() { return fs::LoadedFilePath(reinterpret_cast<const void*>(&ModulePath)); }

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
