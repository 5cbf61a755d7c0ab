// The redirectable read-only registry access.
#include "platform/registry/registry_facade.h"

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/fs/files.h"
#include "platform/registry/machine_registry.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry_io.h"

namespace tabulyx::registry {

using namespace com::win32;

// Delegates with the executable's folder and the process-wide machine registry, so the override
// file is looked for beside the program.
RegistryFacade::RegistryFacade() : RegistryFacade(fs::ExecutableFolder(), MachineRegistry::Instance()) {}

RegistryFacade::RegistryFacade(std::u16string_view folder, const RegistryApi& machine) : machine_(&machine) {
  // An empty folder, a missing file, or bytes that do not begin as an export all return early with
  // source_ still Machine; only a read failure or a failed load marks the file broken.
  if (folder.empty()) return;
  std::u16string path = fs::Join(folder, kOverrideFileName);
  if (!fs::Exists(path)) return;
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) {
    source_ = Source::BrokenOverrideFile;
    override_error_ = com::Narrow(path) + ": cannot be read";
    return;
  }
  if (!StartsAsRegExport(bytes)) return;
  std::string error;
  // LoadRegistry leaves override_ untouched on failure, so a broken file keeps an empty tree and
  // only the message records why.
  if (!LoadRegistry(bytes, override_, error)) {
    source_ = Source::BrokenOverrideFile;
    override_error_ = com::Narrow(path) + ": " + error;
    return;
  }
  source_ = Source::OverrideFile;
}

LSTATUS RegistryFacade::OpenKey(Root root, std::u16string_view subkey, std::uint32_t access, Key& result) const {
  switch (source_) {
    case Source::Machine:
      return machine_->OpenKey(RootKey(root), subkey, access, result);
    case Source::BrokenOverrideFile:
      return ERROR_BADDB;
    case Source::OverrideFile:
      break;
  }
  // Checked before the lookup, so asking for write access is refused even for a key the file
  // lacks.
  if (!IsReadOnlyAccess(access)) return ERROR_ACCESS_DENIED;
  LSTATUS status = override_.OpenKey(RootKey(root), subkey, access, result);
  // A key the file lacks comes back as ERROR_NOT_FOUND, apart from the machine registry's
  // ERROR_FILE_NOT_FOUND; other codes pass through unchanged.
  return status == ERROR_FILE_NOT_FOUND ? ERROR_NOT_FOUND : status;
}

LSTATUS RegistryFacade::QueryValue(const Key& key, std::u16string_view name, Value& value) const {
  switch (source_) {
    case Source::Machine:
      return machine_->QueryValue(key, name, value);
    case Source::BrokenOverrideFile:
      return ERROR_BADDB;
    case Source::OverrideFile:
      break;
  }
  LSTATUS status = override_.QueryValue(key, name, value);
  return status == ERROR_FILE_NOT_FOUND ? ERROR_NOT_FOUND : status;
}

LSTATUS RegistryFacade::QueryString(const Key& key, std::u16string_view name, std::u16string& text) const {
  Value value;
  if (LSTATUS status = QueryValue(key, name, value); status != 0) return status;
  return ReadString(value, text) ? 0 : ERROR_UNSUPPORTED_TYPE;
}

}  // namespace tabulyx::registry
