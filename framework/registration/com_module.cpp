// Object map, class factories and self-registration of an exporter library.
#include "framework/registration/com_module.h"

#include "platform/com/error_info.h"
#include "platform/com/thread_locale.h"
#include "platform/registrar/registrar.h"
#include "platform/registrar/typelib_registration.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/resources/resource_table.h"
#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::framework {

// The class factory of one class: cached for the module's life, counted
// only through LockServer (holding a factory does not keep the module).
class ComModule::Factory : public com::ModuleClassFactory {
 public:
  Factory(ComModule& module, const ClassEntry& entry) : module_(module), entry_(entry) {}

  com::HRESULT LockServer(bool lock) override {
    if (lock) module_.Lock();
    else module_.Unlock();
    return com::S_OK;
  }

  const com::CLSID& clsid() const { return entry_.clsid; }

 private:
  com::HRESULT Create(const com::IID& iid, void** object) override { return entry_.create(module_, iid, object); }

  ComModule& module_;
  const ClassEntry& entry_;
};

ComModule::ComModule(std::string resource_module, std::vector<ClassEntry> classes,
                     std::function<const com::TypeLibrary&()> type_library, const void* anchor)
    : resource_module_(std::move(resource_module)), classes_(std::move(classes)),
      type_library_(std::move(type_library)) {
  path_ = fs::LoadedFilePath(anchor);
  for (const auto& entry : classes_) factories_.push_back(std::make_unique<Factory>(*this, entry));
}

ComModule::~ComModule() = default;

com::HRESULT ComModule::GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  for (auto& factory : factories_)
    if (factory->clsid() == clsid) return factory->QueryInterface(iid, object);
  return com::CLASS_E_CLASSNOTAVAILABLE;
}

namespace {

// Leaves the reason of a failed registration step for the caller, with
// what is wrong with the registry file when that is the cause.
com::HRESULT Failed(com::HRESULT hr, registry::RegistryApi& reg, const std::string& why) {
  std::string text = why.empty() ? "registration failed" : why;
  if (auto* machine = dynamic_cast<registry::MachineRegistry*>(&reg); machine && !machine->LastError().empty())
    text += " (" + machine->LastError() + ")";
  auto info = std::make_shared<com::ErrorInfo>();
  info->description = com::Widen(text);
  com::SetErrorInfo(std::move(info));
  return hr;
}

}  // namespace

com::HRESULT ComModule::RegisterServer() { return Register(true); }

com::HRESULT ComModule::UnregisterServer() { return Register(false); }

com::HRESULT ComModule::Register(bool registering) {
  // Registration reads numbers in the system default locale, whatever the
  // calling thread had set.
  com::ScopedThreadLocale locale(com::LOCALE_SYSTEM_DEFAULT);
  registry::RegistryApi& reg = registry::ActiveRegistry();
  const registrar::Replacements replacements = {
      {u"MODULE", path_}, {u"OLEMISC", com::Widen(std::to_string(kExportControlMiscStatus))}, {u"APPID", u""}};
  com::HRESULT result = com::S_OK;
  std::string why;
  // The whole run is saved to the registry file at once; steps done before a
  // failure stay done, as the first failure is what the caller gets back.
  const registry::LSTATUS saved = registry::WithSavedBatch(reg, [&]() -> registry::LSTATUS {
    for (const ClassEntry& entry : classes_) {
      auto script = res::LoadTextResource(resource_module_, "REGISTRY", entry.registry_script_id);
      if (!script) {
        result = com::E_FAIL;
        why = "the registry script of a class is missing";
        return 0;
      }
      if (registering) {
        result = registrar::Register(*script, replacements, reg, &why);
        if (com::Succeeded(result)) result = registrar::RegisterClassCategories(reg, entry.clsid, entry.categories, &why);
      } else {
        result = registrar::UnregisterClassCategories(reg, entry.clsid, entry.categories, &why);
        if (com::Succeeded(result)) result = registrar::Unregister(*script, replacements, reg, &why);
      }
      if (com::Failed(result)) return 0;
    }
    result = registering ? registrar::RegisterTypeLibrary(reg, type_library(), path_, &why)
                         : registrar::UnregisterTypeLibrary(reg, type_library(), &why);
    return 0;
  });
  if (com::Succeeded(result) && saved != 0) {
    result = com::HresultFromWin32(saved);
    why = "the registry file could not be written";
  }
  if (com::Failed(result)) return Failed(result, reg, why);
  return com::S_OK;
}

}  // namespace tabulyx::framework
