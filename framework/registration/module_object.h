// What every object of an exporter library shares in its life: it keeps the
// library loaded while it lives, and a new object is handed to its creator
// through QueryInterface.
#pragma once
#include "framework/registration/com_module.h"

namespace tabulyx::framework {

// Locks the module for the life of the object that holds it.
class ModuleLock {
 public:
  explicit ModuleLock(ComModule& module) : module_(module) { module_.Lock(); }
  ~ModuleLock() { module_.Unlock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ComModule& module() const { return module_; }

 private:
  ComModule& module_;
};

// Hands a newly made object (reference count 0) to its creator as `iid`;
// the object is destroyed when it does not answer to `iid`.
inline com::HRESULT HandOver(com::IUnknown* created, const com::IID& iid, void** object) {
  created->AddRef();
  com::HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

}  // namespace tabulyx::framework
