// Read-only registry access that a Quelvane.reg file next to the executable can redirect.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace tabulyx::registry {

// Reads keys and values either from the override file or from the machine
// registry, decided once when constructed. The override file counts when it
// starts as an export (UTF-16LE with byte-order mark, the line "Windows
// Registry Editor Version 5.00", an empty line); then only it is read. A
// missing file, or one that does not start so, leaves the machine registry
// in charge. Immutable once built, so safe to share between threads.
class RegistryFacade {
 public:
  enum class Source {
    Machine,             // no usable override file: the machine registry answers
    OverrideFile,        // the override file answers
    BrokenOverrideFile,  // a file that starts as an export but is invalid (or unreadable)
  };

  // The file name looked for.
  static constexpr std::u16string_view kOverrideFileName = u"Quelvane.reg";

  // Looks next to the running executable; falls back to the process's
  // machine registry.
  RegistryFacade();
  // Looks in `folder`; falls back to `machine`, which must outlive this.
  RegistryFacade(std::u16string_view folder, const RegistryApi& machine);

  // RegOpenKeyEx below a root. From the override file: ERROR_ACCESS_DENIED
  // for any access beyond reading, ERROR_NOT_FOUND (1168) for a key the file
  // lacks. From a broken override file: ERROR_BADDB, never the machine
  // registry, so that a damaged override is not silently bypassed.
  LSTATUS OpenKey(Root root, std::u16string_view subkey, std::uint32_t access, Key& result) const;
  // RegQueryValueEx on a key this facade opened; ERROR_NOT_FOUND (1168) for
  // a value the override file lacks, ERROR_FILE_NOT_FOUND for one the
  // machine registry lacks.
  LSTATUS QueryValue(const Key& key, std::u16string_view name, Value& value) const;
  // QueryValue for a REG_SZ or REG_EXPAND_SZ as text; ERROR_UNSUPPORTED_TYPE
  // for other types.
  LSTATUS QueryString(const Key& key, std::u16string_view name, std::u16string& text) const;

  // Which registry answers.
  Source source() const { return source_; }
  // Why a broken override file was refused ("" otherwise).
  const std::string& OverrideError() const { return override_error_; }

 private:
  const RegistryApi* machine_;
  Source source_ = Source::Machine;
  Registry override_;
  std::string override_error_;
};

}  // namespace tabulyx::registry
