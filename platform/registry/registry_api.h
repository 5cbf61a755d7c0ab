// Registry operations shaped like the Win32 registry functions, returning system error codes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/key_path.h"
#include "platform/registry/reg_value.h"

namespace tabulyx::registry {

// Access rights of an open key (the Win32 masks).
constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr std::uint32_t KEY_NOTIFY = 0x0010;
constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;
constexpr std::uint32_t DELETE_ACCESS = 0x00010000;  // DELETE
constexpr std::uint32_t READ_CONTROL = 0x00020000;
constexpr std::uint32_t KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr std::uint32_t KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr std::uint32_t KEY_ALL_ACCESS = 0x000F003F;

// True when `access` asks for nothing beyond reading (the WOW64 view flags
// are not rights and are allowed).
bool IsReadOnlyAccess(std::uint32_t access);

// An open key: where it is and what it may do. A plain value; nothing to
// close. Operations find the key again by its path each time, so a key
// deleted meanwhile answers ERROR_KEY_DELETED rather than stale data.
struct Key {
  KeyPath path;              // canonical: HKEY_CLASSES_ROOT already resolved
  std::uint32_t access = 0;  // rights granted at opening
  bool open = false;         // false: an invalid handle (ERROR_INVALID_HANDLE)
  bool predefined = false;   // a root key: always there, even when empty
};

// The predefined key of a root, with all access (HKEY_LOCAL_MACHINE, ...).
Key RootKey(Root root);

// A registry: path-level operations implemented by the in-memory tree and
// the machine registry, and the handle-level operations built on them.
class RegistryApi {
 public:
  virtual ~RegistryApi() = default;

  // --- handle level (RegOpenKeyEx, RegQueryValueEx, ...) ---

  // Opens `subkey` ("A\B", empty for `parent` itself) below `parent`.
  // ERROR_FILE_NOT_FOUND when absent, ERROR_INVALID_PARAMETER for a bad name.
  LSTATUS OpenKey(const Key& parent, std::u16string_view subkey, std::uint32_t access, Key& result) const;
  // Opens or creates `subkey` and its missing parents; needs
  // KEY_CREATE_SUB_KEY on `parent` (ERROR_ACCESS_DENIED otherwise).
  LSTATUS CreateKey(const Key& parent, std::u16string_view subkey, std::uint32_t access, Key& result,
                    bool* created = nullptr);
  // Reads a value (empty name = default value); needs KEY_QUERY_VALUE.
  // ERROR_FILE_NOT_FOUND when the value is absent.
  LSTATUS QueryValue(const Key& key, std::u16string_view name, Value& value) const;
  // Reads a REG_SZ or REG_EXPAND_SZ as text (unexpanded);
  // ERROR_UNSUPPORTED_TYPE for other types.
  LSTATUS QueryString(const Key& key, std::u16string_view name, std::u16string& text) const;
  // Writes a value; needs KEY_SET_VALUE. ERROR_INVALID_PARAMETER for a bad
  // name or a size the type does not allow (see HasValidSize).
  LSTATUS SetValue(const Key& key, std::u16string_view name, const Value& value);
  // Removes a value; needs KEY_SET_VALUE. ERROR_FILE_NOT_FOUND when absent.
  LSTATUS DeleteValue(const Key& key, std::u16string_view name);
  // Removes the childless key `subkey` (not empty) below `parent`, which
  // needs some write access. ERROR_ACCESS_DENIED when it has subkeys.
  LSTATUS DeleteKey(const Key& parent, std::u16string_view subkey);
  // Removes `subkey` (not empty) below `parent` with everything under it.
  LSTATUS DeleteTree(const Key& parent, std::u16string_view subkey);
  // Names of the subkeys, sorted as the registry compares names; needs
  // KEY_ENUMERATE_SUB_KEYS.
  LSTATUS EnumKeys(const Key& key, std::vector<std::u16string>& names) const;
  // Names of the values ("" = default value), sorted; needs KEY_QUERY_VALUE.
  LSTATUS EnumValues(const Key& key, std::vector<std::u16string>& names) const;

  // --- path level: no access rights; missing keys give ERROR_FILE_NOT_FOUND ---

  // 0 when the key exists, else ERROR_FILE_NOT_FOUND.
  virtual LSTATUS KeyExistsAt(const KeyPath& path) const = 0;
  // Creates the key and its missing parents.
  virtual LSTATUS CreateKeyAt(const KeyPath& path, bool* created) = 0;
  virtual LSTATUS QueryValueAt(const KeyPath& path, std::u16string_view name, Value& value) const = 0;
  // The key must exist.
  virtual LSTATUS SetValueAt(const KeyPath& path, std::u16string_view name, const Value& value) = 0;
  virtual LSTATUS DeleteValueAt(const KeyPath& path, std::u16string_view name) = 0;
  // Removes the key (with its subtree when `tree`); roots cannot be removed
  // (ERROR_ACCESS_DENIED), nor a key with subkeys unless `tree`.
  virtual LSTATUS DeleteKeyAt(const KeyPath& path, bool tree) = 0;
  virtual LSTATUS ListKeysAt(const KeyPath& path, std::vector<std::u16string>& names) const = 0;
  virtual LSTATUS ListValuesAt(const KeyPath& path, std::vector<std::u16string>& names) const = 0;

 private:
  // Checks `key` is open with one of `rights` and still exists (root keys
  // always do); 0 or the error to return.
  LSTATUS Check(const Key& key, std::uint32_t rights) const;
};

}  // namespace tabulyx::registry
