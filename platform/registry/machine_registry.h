// The machine registry: one .reg file for the installation over a read-only built-in layer.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace tabulyx::registry {

// The built-in entries of the platform stand-ins: the Office stand-in's
// HKLM\SOFTWARE\Classes\Excel.Application\CurVer = "Excel.Application.16",
// and the classes of the chart component ("OWC11.ChartSpace") and of the
// Office engine's Excel and Word ("Excel.Application", "Word.Application")
// when their libraries lie beside the core library.
Registry DefaultBuiltIns();

// The machine registry. Reads answer from the file first, then from the
// built-in layer; writes go to the file only. The file is read on first use
// (a missing file is an empty registry) and written whole, through a new
// file renamed over the old one, when a change or a transaction is
// committed; a file that cannot be read or parsed makes every operation fail
// with ERROR_REGISTRY_IO_FAILED or ERROR_BADDB and is never overwritten.
// Keys and values that exist in the built-in layer cannot be deleted
// (ERROR_ACCESS_DENIED), but a file value deleted over a built-in one shows
// the built-in value again. Safe for use from several threads; several
// processes may commit to one file (each commit re-reads a file changed
// meanwhile and repeats its changes on it, under a lock file "<path>.lock").
class MachineRegistry final : public RegistryApi {
 public:
  // The process's machine registry at DefaultPath() with DefaultBuiltIns();
  // without a path its operations fail with ERROR_REGISTRY_IO_FAILED.
  static MachineRegistry& Instance();

  // $TABULYX_REGISTRY when set and not empty (made absolute), else
  // $XDG_DATA_HOME/tabulyx/registry.reg with XDG_DATA_HOME defaulting to
  // ~/.local/share (a relative XDG_DATA_HOME is ignored); empty when no home
  // folder is known.
  static std::u16string DefaultPath();

  // A machine registry kept in `path`, read when first used.
  explicit MachineRegistry(std::u16string path, Registry builtins = DefaultBuiltIns());
  MachineRegistry(const MachineRegistry&) = delete;
  MachineRegistry& operator=(const MachineRegistry&) = delete;

  // The file holding this registry.
  const std::u16string& Path() const { return path_; }

  // Reads the file again (to see other programs' commits), dropping
  // uncommitted changes; only outside a transaction (ERROR_INVALID_PARAMETER
  // inside one). 0, or the load failure.
  LSTATUS Reload();
  // Why the last load or commit failed ("" when it did not).
  std::string LastError() const;

  // Adds a value (creating its key) to the built-in layer. "key" is a full
  // path such as "HKEY_CLASSES_ROOT\OWC11.ChartSpace\CLSID".
  // ERROR_INVALID_PARAMETER for a bad path, name or value size.
  LSTATUS AddBuiltInValue(std::u16string_view key, std::u16string_view name, const Value& value);
  // Adds an empty key to the built-in layer; ERROR_INVALID_PARAMETER for a
  // bad path.
  LSTATUS AddBuiltInKey(std::u16string_view key);

  // Starts collecting changes, which are then saved together by the
  // outermost Commit. Other threads wait until the transaction ends; Begin,
  // Commit and Rollback must be called on one thread (RegistryTransaction
  // does that).
  void Begin();
  // Ends the innermost transaction; the outermost one writes the file.
  // 0, or the failure (the changes are then dropped and the registry shows
  // the file as it is). ERROR_INVALID_PARAMETER without a transaction.
  LSTATUS Commit();
  // Drops the changes of the innermost transaction.
  void Rollback();

  // Path-level operations as RegistryApi describes them, over both layers;
  // load failures as above. Outside a transaction each change is committed
  // at once, and a failed save is returned with the change dropped.
  LSTATUS KeyExistsAt(const KeyPath& path) const override;
  LSTATUS CreateKeyAt(const KeyPath& path, bool* created) override;
  LSTATUS QueryValueAt(const KeyPath& path, std::u16string_view name, Value& value) const override;
  LSTATUS SetValueAt(const KeyPath& path, std::u16string_view name, const Value& value) override;
  LSTATUS DeleteValueAt(const KeyPath& path, std::u16string_view name) override;
  LSTATUS DeleteKeyAt(const KeyPath& path, bool tree) override;
  LSTATUS ListKeysAt(const KeyPath& path, std::vector<std::u16string>& names) const override;
  LSTATUS ListValuesAt(const KeyPath& path, std::vector<std::u16string>& names) const override;

 private:
  using Change = std::function<LSTATUS(Registry&)>;

  // Loads the file unless done; 0 or the load failure.
  LSTATUS EnsureLoaded() const;
  LSTATUS LoadLocked() const;
  // Applies `change` to the file layer and records it; saves at once
  // outside a transaction.
  LSTATUS Apply(Change change);
  LSTATUS CommitLocked();
  LSTATUS Fail(LSTATUS status, std::string reason) const;

  const std::u16string path_;
  mutable std::recursive_mutex mutex_;
  Registry builtins_;
  mutable bool loaded_ = false;
  mutable LSTATUS load_status_ = 0;
  mutable std::string last_error_;
  mutable Registry disk_;           // the file as last read or written
  mutable std::string disk_bytes_;  // its bytes, to notice other writers
  mutable bool disk_exists_ = false;
  mutable Registry current_;     // disk_ with the uncommitted changes
  std::vector<Change> changes_;  // uncommitted, in order
  struct Level {
    Registry snapshot;
    size_t change_count;
  };
  std::vector<Level> levels_;  // open transactions, outermost first
};

// A transaction on a machine registry for the scope of this object:
// changes not committed are rolled back when it ends.
class RegistryTransaction {
 public:
  // Begins a transaction, waiting while another thread has one open.
  explicit RegistryTransaction(MachineRegistry& registry);
  // Rolls the transaction back unless it was committed.
  ~RegistryTransaction();
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;

  // Commits (once); later calls return ERROR_INVALID_PARAMETER.
  LSTATUS Commit();

 private:
  MachineRegistry& registry_;
  bool open_ = true;
};

}  // namespace tabulyx::registry
