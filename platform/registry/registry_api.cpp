// Handle-level registry operations: access checks and subkey paths over the path-level ones.
#include "platform/registry/registry_api.h"

#include "platform/com/hresult.h"

namespace tabulyx::registry {

using namespace com::win32;

namespace {

// Any one of these rights on the parent handle is enough for DeleteKey and DeleteTree.
constexpr std::uint32_t kAnyWrite = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE_ACCESS;
// Marks a root key whose storage does not exist yet (HKEY_CLASSES_ROOT on a
// registry without SOFTWARE\Classes): it reads as empty.
constexpr LSTATUS kEmptyRoot = 0xFFFFFFFF;

}  // namespace

// Read-only means no bits other than KEY_READ and the two WOW64 view flags, so an access of 0 also
// counts.
bool IsReadOnlyAccess(std::uint32_t access) { return (access & ~(KEY_READ | KEY_WOW64_32KEY | KEY_WOW64_64KEY)) == 0; }

// Root handles have full access and are predefined, so Check reports their missing storage as
// kEmptyRoot rather than as a deleted key.
Key RootKey(Root root) {
  Key key;
  key.path = Canonical(KeyPath{root, {}});
  key.access = KEY_ALL_ACCESS;
  key.open = true;
  key.predefined = true;
  return key;
}

// The checks run in order: closed handle, then rights, where any one bit of `rights` is enough,
// then existence. A predefined handle whose key is absent gives the kEmptyRoot marker, which each
// caller turns into its own result; any other handle whose key is absent gets ERROR_KEY_DELETED.
LSTATUS RegistryApi::Check(const Key& key, std::uint32_t rights) const {
  if (!key.open) return ERROR_INVALID_HANDLE;
  if ((key.access & rights) == 0) return ERROR_ACCESS_DENIED;
  if (KeyExistsAt(key.path) == 0) return 0;
  return key.predefined ? kEmptyRoot : ERROR_KEY_DELETED;
}

// The parent's access rights are not checked, and `access` is stored as given.
LSTATUS RegistryApi::OpenKey(const Key& parent, std::u16string_view subkey, std::uint32_t access, Key& result) const {
  if (!parent.open) return ERROR_INVALID_HANDLE;
  Key key;
  if (!parent.path.Child(subkey, key.path)) return ERROR_INVALID_PARAMETER;
  // An empty subkey under a predefined parent gives another predefined handle without checking
  // that its key exists; any other key must already exist.
  if (subkey.empty() && parent.predefined) {
    key.predefined = true;
  } else if (LSTATUS status = KeyExistsAt(key.path); status != 0) {
    return status;
  }
  key.access = access;
  key.open = true;
  result = std::move(key);
  return 0;
}

LSTATUS RegistryApi::CreateKey(const Key& parent, std::u16string_view subkey, std::uint32_t access, Key& result,
                               bool* created) {
  if (!parent.open) return ERROR_INVALID_HANDLE;
  if ((parent.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
  Key key;
  if (!parent.path.Child(subkey, key.path)) return ERROR_INVALID_PARAMETER;
  // As in OpenKey, only an empty subkey of a predefined handle stays predefined.
  key.predefined = subkey.empty() && parent.predefined;
  if (LSTATUS status = CreateKeyAt(key.path, created); status != 0) return status;
  key.access = access;
  key.open = true;
  result = std::move(key);
  return 0;
}

LSTATUS RegistryApi::QueryValue(const Key& key, std::u16string_view name, Value& value) const {
  LSTATUS status = Check(key, KEY_QUERY_VALUE);
  // An empty root has no values, so any query finds nothing.
  if (status == kEmptyRoot) return ERROR_FILE_NOT_FOUND;
  return status != 0 ? status : QueryValueAt(key.path, name, value);
}

LSTATUS RegistryApi::QueryString(const Key& key, std::u16string_view name, std::u16string& text) const {
  Value value;
  if (LSTATUS status = QueryValue(key, name, value); status != 0) return status;
  // Values that are not REG_SZ or REG_EXPAND_SZ give ERROR_UNSUPPORTED_TYPE.
  return ReadString(value, text) ? 0 : ERROR_UNSUPPORTED_TYPE;
}

LSTATUS RegistryApi::SetValue(const Key& key, std::u16string_view name, const Value& value) {
  LSTATUS status = Check(key, KEY_SET_VALUE);
  // Writing through an empty root first creates its storage, then sets the value there.
  if (status == kEmptyRoot) status = CreateKeyAt(key.path, nullptr);
  return status != 0 ? status : SetValueAt(key.path, name, value);
}

LSTATUS RegistryApi::DeleteValue(const Key& key, std::u16string_view name) {
  LSTATUS status = Check(key, KEY_SET_VALUE);
  if (status == kEmptyRoot) return ERROR_FILE_NOT_FOUND;
  return status != 0 ? status : DeleteValueAt(key.path, name);
}

LSTATUS RegistryApi::DeleteKey(const Key& parent, std::u16string_view subkey) {
  if (!parent.open) return ERROR_INVALID_HANDLE;
  if ((parent.access & kAnyWrite) == 0) return ERROR_ACCESS_DENIED;
  KeyPath path;
  // An empty subkey is refused, so a handle cannot delete its own key; DeleteKeyAt with false also
  // refuses a key that has subkeys.
  if (subkey.empty() || !parent.path.Child(subkey, path)) return ERROR_INVALID_PARAMETER;
  return DeleteKeyAt(path, false);
}

LSTATUS RegistryApi::DeleteTree(const Key& parent, std::u16string_view subkey) {
  if (!parent.open) return ERROR_INVALID_HANDLE;
  if ((parent.access & kAnyWrite) == 0) return ERROR_ACCESS_DENIED;
  KeyPath path;
  if (subkey.empty() || !parent.path.Child(subkey, path)) return ERROR_INVALID_PARAMETER;
  return DeleteKeyAt(path, true);
}

LSTATUS RegistryApi::EnumKeys(const Key& key, std::vector<std::u16string>& names) const {
  LSTATUS status = Check(key, KEY_ENUMERATE_SUB_KEYS);
  // An empty root lists as having no subkeys rather than failing.
  if (status == kEmptyRoot) {
    names.clear();
    return 0;
  }
  return status != 0 ? status : ListKeysAt(key.path, names);
}

LSTATUS RegistryApi::EnumValues(const Key& key, std::vector<std::u16string>& names) const {
  LSTATUS status = Check(key, KEY_QUERY_VALUE);
  if (status == kEmptyRoot) {
    names.clear();
    return 0;
  }
  return status != 0 ? status : ListValuesAt(key.path, names);
}

}  // namespace tabulyx::registry
