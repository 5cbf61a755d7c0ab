/*
 * Builds the object map entry of an exporter's Export class from its deliverable info. Each
 * creation makes a fresh export through `create` and wraps it as a COM object of the module.
 */
#include "framework/registration/export_class_entry.h"

#include "framework/export/export_com_object.h"
#include "platform/registrar/categories.h"

namespace tabulyx::framework {

ClassEntry ExportClassEntry(const DeliverableInfo& info, std::function<std::unique_ptr<CExport>()> create) {
  ClassEntry entry;
  entry.clsid = info.module.clsid;
  entry.registry_script_id = info.registry_script_id;
  entry.create = [create = std::move(create)](ComModule& module, const com::IID& iid, void** object) {
    return CExportComObject::Create(module, create(), iid, object);
  };
  entry.categories = {registrar::kSafeForScripting, registrar::kSafeForInitializing};
  return entry;
}

}  // namespace tabulyx::framework
