// Registry edits of a registration, stopping at the first failure and remembering which key it hit.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/registry/registry_api.h"

namespace tabulyx::registrar {

// Runs registry edits one after another. Once an edit fails, that failure
// is kept and every later call does nothing and returns false, so a
// sequence of steps needs no check between them.
class RegistrySteps {
 public:
  // Edits `registry`, which must outlive this object.
  explicit RegistrySteps(registry::RegistryApi& registry);

  // Sets `exists`; false on a registry failure.
  bool Exists(const registry::KeyPath& path, bool& exists);
  // Creates the key and its missing parents; false on failure.
  bool CreateKey(const registry::KeyPath& path);
  // Creates the key when missing and sets the value ("" = default); false on failure.
  bool SetValue(const registry::KeyPath& path, std::u16string_view name, const registry::Value& value);
  // Reads a value into `value` and sets `found`; false on a failure other than absence.
  bool QueryValue(const registry::KeyPath& path, std::u16string_view name, registry::Value& value, bool& found);
  // Removes the key with its subtree; an absent key is no failure.
  bool DeleteTree(const registry::KeyPath& path);
  // Removes the key when it has neither subkeys nor values; an absent key is
  // no failure.
  bool DeleteIfEmpty(const registry::KeyPath& path);

  // S_OK, or HresultFromWin32 of the failure.
  com::HRESULT Result() const { return com::HresultFromWin32(status_); }
  // What failed ("creating HKEY_CLASSES_ROOT\X failed with system error 5"); "" without a failure.
  const std::string& Failure() const { return failure_; }

 private:
  // Records `status` as the failure of `action` on `path` unless it is 0.
  bool Check(registry::LSTATUS status, const char* action, const registry::KeyPath& path);

  registry::RegistryApi& registry_;
  registry::LSTATUS status_ = 0;
  std::string failure_;
};

// `path` with `name` appended as one more key.
registry::KeyPath SubKey(const registry::KeyPath& path, std::u16string_view name);

// Copies `steps`' failure description into `why` when both are there; returns the result.
com::HRESULT Finish(const RegistrySteps& steps, std::string* why);

}  // namespace tabulyx::registrar
