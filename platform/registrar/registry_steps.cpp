// Registry edits of a registration with their failures described.
#include "platform/registrar/registry_steps.h"

#include "platform/com/bstr.h"

namespace tabulyx::registrar {

using com::win32::ERROR_FILE_NOT_FOUND;
using registry::KeyPath;
using registry::LSTATUS;

// Only the reference is kept; status_ starts at 0, so the first step runs.
RegistrySteps::RegistrySteps(registry::RegistryApi& registry) : registry_(registry) {}

// The first nonzero status becomes sticky: every public step tests status_ before touching the
// registry, so no later step reaches Check and failure_ keeps the first message.
bool RegistrySteps::Check(LSTATUS status, const char* action, const KeyPath& path) {
  if (status == 0) return true;
  status_ = status;
  failure_ = std::string(action) + " " + com::Narrow(registry::FormatKeyPath(path)) + " failed with system error " +
             std::to_string(status);
  return false;
}

bool RegistrySteps::Exists(const KeyPath& path, bool& exists) {
  if (status_ != 0) return false;
  LSTATUS status = registry_.KeyExistsAt(path);
  exists = status == 0;
  // Absence is a normal answer (exists stays false, true returned); any other nonzero status is
  // recorded as a failure of "opening".
  return status == ERROR_FILE_NOT_FOUND || Check(status, "opening", path);
}

bool RegistrySteps::CreateKey(const KeyPath& path) {
  return status_ == 0 && Check(registry_.CreateKeyAt(path, nullptr), "creating", path);
}

bool RegistrySteps::SetValue(const KeyPath& path, std::u16string_view name, const registry::Value& value) {
  // Creating first lets a value go under a key nothing created yet, and CreateKey's status_ test
  // also stops the write after an earlier failure.
  return CreateKey(path) && Check(registry_.SetValueAt(path, name, value), "setting a value of", path);
}

bool RegistrySteps::QueryValue(const KeyPath& path, std::u16string_view name, registry::Value& value, bool& found) {
  if (status_ != 0) return false;
  LSTATUS status = registry_.QueryValueAt(path, name, value);
  found = status == 0;
  // As in Exists: a missing value or key only clears `found`, while other errors are recorded.
  return status == ERROR_FILE_NOT_FOUND || Check(status, "reading a value of", path);
}

bool RegistrySteps::DeleteTree(const KeyPath& path) {
  bool exists = false;
  if (!Exists(path, exists)) return false;
  // The existence check makes an absent key a success instead of a recorded error from
  // DeleteKeyAt.
  return !exists || Check(registry_.DeleteKeyAt(path, true), "removing", path);
}

bool RegistrySteps::DeleteIfEmpty(const KeyPath& path) {
  bool exists = false;
  if (!Exists(path, exists)) return false;
  if (!exists) return true;
  std::vector<std::u16string> keys, values;
  // Both subkeys and values are listed; if either list is non-empty the key stays and the call
  // still returns true.
  if (!Check(registry_.ListKeysAt(path, keys), "listing", path) ||
      !Check(registry_.ListValuesAt(path, values), "listing", path))
    return false;
  return !keys.empty() || !values.empty() || Check(registry_.DeleteKeyAt(path, false), "removing", path);
}

// Copies the path, so e.g. HKCR\TypeLib plus "{x}" gives HKCR\TypeLib\{x} and leaves the original
// as it was.
KeyPath SubKey(const KeyPath& path, std::u16string_view name) {
  KeyPath child = path;
  child.parts.emplace_back(name);
  return child;
}

com::HRESULT Finish(const RegistrySteps& steps, std::string* why) {
  if (why) *why = steps.Failure();
  return steps.Result();
}

}  // namespace tabulyx::registrar
