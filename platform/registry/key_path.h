// Registry key locations: root keys, paths below them and how names compare.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::registry {

// A system error code as the registry functions return it (0 = success).
using LSTATUS = std::uint32_t;

// System error codes of the registry beyond those in platform/com/hresult.h.
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_REGISTRY_IO_FAILED = 1016;
constexpr LSTATUS ERROR_KEY_DELETED = 1018;
constexpr LSTATUS ERROR_UNSUPPORTED_TYPE = 1630;

// The predefined root keys. HKEY_CLASSES_ROOT is a view of
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

// The longest key name component the registry accepts.
constexpr size_t kMaxKeyNameLength = 255;
// The longest value name the registry accepts.
constexpr size_t kMaxValueNameLength = 16383;

// A key: its root and the names of the keys leading to it from the root.
struct KeyPath {
  Root root = Root::LocalMachine;
  std::vector<std::u16string> parts;

  // This path with `subkey` ("A\B") appended; false (and `out` untouched)
  // when `subkey` holds an invalid component.
  bool Child(std::u16string_view subkey, KeyPath& out) const;
};

// The full name of a root ("HKEY_LOCAL_MACHINE").
std::u16string_view RootName(Root root);

// Parses "HKEY_LOCAL_MACHINE\SOFTWARE\X" (full root names only, any case);
// false for an unknown root or an empty, overlong or line-breaking component.
bool ParseKeyPath(std::u16string_view text, KeyPath& out);

// The text form of a path, as ParseKeyPath reads it.
std::u16string FormatKeyPath(const KeyPath& path);

// Splits "A\B\C" into components, appending them to `parts`; false (parts
// untouched) when a component is empty, too long or contains NUL, CR or LF.
bool SplitSubkey(std::u16string_view subkey, std::vector<std::u16string>& parts);

// True when `name` may name a key (1 to 255 characters, no backslash, NUL,
// CR or LF).
bool IsValidKeyName(std::u16string_view name);

// True when `name` may name a value (at most 16383 characters, no NUL, CR or
// LF: values are kept in a line-based file).
bool IsValidValueName(std::u16string_view name);

// The same path with HKEY_CLASSES_ROOT written as the HKEY_LOCAL_MACHINE key
// it shows, so that both spellings reach one key.
KeyPath Canonical(const KeyPath& path);

// The comparison key of a name: each UTF-16 unit upper-cased with the simple
// Unicode mapping, as the registry compares names.
std::u16string FoldName(std::u16string_view name);

}  // namespace tabulyx::registry
