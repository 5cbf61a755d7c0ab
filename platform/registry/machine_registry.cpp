// The machine registry: its file, the built-in layer under it and committing changes.
#include "platform/registry/machine_registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/chart/chart_space.h"
#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/fs/files.h"
#include "platform/office/excel/excel_class.h"
#include "platform/office/powerpoint/powerpoint_class.h"
#include "platform/office/word/word_class.h"
#include "platform/registry/registry_io.h"

namespace tabulyx::registry {

using namespace com::win32;

namespace {

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Prefers $HOME and falls back to the password database entry for the real user id; empty when
// neither gives a folder.
std::string HomeFolder() {
  std::string home = EnvText("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "";
}

LSTATUS StatusFromHresult(com::HRESULT hr) {
  auto code = static_cast<std::uint32_t>(hr);
  // An HRESULT made from a Win32 code has 0x8007 in its top half, so its low 16 bits are the
  // LSTATUS, e.g. 0x80070005 gives 5; any other failure becomes ERROR_REGISTRY_IO_FAILED.
  return (code & 0xFFFF0000u) == 0x80070000u ? (code & 0xFFFFu) : ERROR_REGISTRY_IO_FAILED;
}

// Holds an exclusive lock on "<path>.lock" while alive, so that commits of
// several processes follow one another.
class CommitLock {
 public:
  explicit CommitLock(const std::string& path) {
    // O_CREAT makes the lock file on first use; only the flock on it matters, not its contents.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock blocks until other holders release it; on failure the descriptor is closed so held()
    // reports false.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~CommitLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Reads the file; `exists` false for a missing file. False when it exists
// but cannot be read.
bool ReadIfPresent(const std::u16string& path, std::string& bytes, bool& exists) {
  bytes.clear();
  exists = fs::Exists(path);
  // A missing file counts as success with empty bytes; only an existing file that cannot be read
  // fails.
  return !exists || fs::ReadFile(path, bytes);
}

// Union of two name lists keyed by folded name, so names differing only in case appear once;
// emplace keeps the first spelling, so `names` wins over `more`. The result is sorted by folded
// name, e.g. {"b","A"} plus {"a"} gives {"A","b"}.
void MergeNames(std::vector<std::u16string>& names, const std::vector<std::u16string>& more) {
  std::map<std::u16string, std::u16string> merged;
  for (const auto& name : names) merged.emplace(FoldName(name), name);
  for (const auto& name : more) merged.emplace(FoldName(name), name);
  names.clear();
  for (auto& [folded, name] : merged) names.push_back(std::move(name));
}

}  // namespace

Registry DefaultBuiltIns() {
  Registry builtins;
  // Each call creates the key under HKLM\SOFTWARE\Classes and sets one string value; the name u""
  // is the one the .reg writer prints as @.
  auto set = [&](std::initializer_list<std::u16string> classes_key, std::u16string_view name, std::u16string text) {
    KeyPath path{Root::LocalMachine, {u"SOFTWARE", u"Classes"}};
    path.parts.insert(path.parts.end(), classes_key.begin(), classes_key.end());
    builtins.CreateKeyAt(path, nullptr);
    builtins.SetValueAt(path, name, StringValue(std::move(text)));
  };
  set({u"Excel.Application", u"CurVer"}, u"", u"Excel.Application.16");
  // The stand-ins whose libraries were installed beside this one.
  const std::u16string here = fs::FolderPart(fs::LoadedFilePath(reinterpret_cast<const void*>(&DefaultBuiltIns)));
  const std::u16string chart_library = fs::Join(here, com::Widen(chart::kChartSpaceLibrary));
  if (fs::Exists(chart_library)) {
    const std::u16string clsid = com::ToString(chart::CLSID_ChartSpace);
    set({chart::kChartSpaceProgId, u"CLSID"}, u"", clsid);
    set({u"CLSID", clsid}, u"", u"Chart space");
    set({u"CLSID", clsid, u"ProgID"}, u"", chart::kChartSpaceProgId);
    set({u"CLSID", clsid, u"InprocServer32"}, u"", chart_library);
  }
  // The Excel, PowerPoint and Word classes are registered only together, all served by the one
  // office library.
  const std::u16string office_library = fs::Join(here, com::Widen(office::excel::kOfficeLibrary));
  if (fs::Exists(office_library)) {
    const std::u16string clsid = com::ToString(office::excel::CLSID_ExcelApplication);
    set({office::excel::kExcelProgId, u"CLSID"}, u"", clsid);
    set({u"CLSID", clsid}, u"", u"Microsoft Excel Application");
    set({u"CLSID", clsid, u"ProgID"}, u"", u"Excel.Application.16");
    set({u"CLSID", clsid, u"InprocServer32"}, u"", office_library);
    // PowerPoint is created by its class id, which the engine's PowerPoint
    // answers to.
    const std::u16string powerpoint = com::ToString(office::powerpoint::CLSID_PowerPointApplication);
    set({office::powerpoint::kPowerPointProgId, u"CLSID"}, u"", powerpoint);
    set({u"CLSID", powerpoint}, u"", u"Microsoft PowerPoint Application");
    set({u"CLSID", powerpoint, u"ProgID"}, u"", u"PowerPoint.Application.16");
    set({u"CLSID", powerpoint, u"InprocServer32"}, u"", office_library);
    const std::u16string word = com::ToString(office::word::CLSID_WordApplication);
    set({office::word::kWordProgId, u"CLSID"}, u"", word);
    set({u"CLSID", word}, u"", u"Microsoft Word Application");
    set({u"CLSID", word, u"ProgID"}, u"", u"Word.Application.16");
    set({u"CLSID", word, u"InprocServer32"}, u"", office_library);
  }
  return builtins;
}

MachineRegistry& MachineRegistry::Instance() {
  // Function-local static: built once, on the first call, from the environment at that moment;
  // later changes to the variables are not seen.
  static MachineRegistry instance(DefaultPath());
  return instance;
}

std::u16string MachineRegistry::DefaultPath() {
  std::string named = EnvText("TABULYX_REGISTRY");
  if (!named.empty()) return fs::FullPath(com::Widen(named));
  std::string data = EnvText("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated like an unset one.
  if (data.empty() || data.front() != '/') {
    std::string home = HomeFolder();
    if (home.empty()) return u"";
    data = home + "/.local/share";
  }
  return com::Widen(data + "/tabulyx/registry.reg");
}

MachineRegistry::MachineRegistry(std::u16string path, Registry builtins)
    : path_(std::move(path)), builtins_(std::move(builtins)) {}

// Prefixes the reason with the file path so LastError names the file; const because last_error_ is
// mutable and reads can fail too.
LSTATUS MachineRegistry::Fail(LSTATUS status, std::string reason) const {
  last_error_ = com::Narrow(path_) + ": " + std::move(reason);
  return status;
}

// Resets every cached layer before reading, so a failed load leaves empty registries and its
// status cached in load_status_, which EnsureLoaded keeps returning until Reload.
LSTATUS MachineRegistry::LoadLocked() const {
  loaded_ = true;
  last_error_.clear();
  disk_ = Registry();
  current_ = Registry();
  disk_bytes_.clear();
  disk_exists_ = false;
  if (path_.empty()) {
    last_error_ = "no location for the machine registry: neither TABULYX_REGISTRY nor a home folder is set";
    return load_status_ = ERROR_REGISTRY_IO_FAILED;
  }
  std::string bytes;
  bool exists = false;
  // Only the file layer and its bytes are touched; builtins_ stays as constructed.
  if (!ReadIfPresent(path_, bytes, exists)) return load_status_ = Fail(ERROR_REGISTRY_IO_FAILED, "cannot be read");
  Registry loaded;
  std::string error;
  if (exists && !LoadRegistry(bytes, loaded, error)) return load_status_ = Fail(ERROR_BADDB, error);
  // disk_ and current_ start equal; disk_bytes_ is kept so CommitLocked can tell whether another
  // process rewrote the file.
  disk_ = loaded;
  current_ = std::move(loaded);
  disk_bytes_ = std::move(bytes);
  disk_exists_ = exists;
  return load_status_ = 0;
}

// loaded_ is set by LoadLocked even on failure, so a failed load is not retried here.
LSTATUS MachineRegistry::EnsureLoaded() const { return loaded_ ? load_status_ : LoadLocked(); }

LSTATUS MachineRegistry::Reload() {
  std::lock_guard lock(mutex_);
  // Reloading inside a transaction would discard the snapshots in levels_.
  if (!levels_.empty()) return ERROR_INVALID_PARAMETER;
  // Uncommitted changes are dropped before the new file replaces current_.
  changes_.clear();
  return LoadLocked();
}

std::string MachineRegistry::LastError() const {
  std::lock_guard lock(mutex_);
  return last_error_;
}

LSTATUS MachineRegistry::AddBuiltInValue(std::u16string_view key, std::u16string_view name, const Value& value) {
  std::lock_guard lock(mutex_);
  KeyPath path;
  if (!ParseKeyPath(key, path) || !IsValidValueName(name) || !HasValidSize(value)) return ERROR_INVALID_PARAMETER;
  // Written to builtins_ only; CommitLocked saves current_, so built-in entries never reach the
  // file.
  if (LSTATUS status = builtins_.CreateKeyAt(path, nullptr); status != 0) return status;
  return builtins_.SetValueAt(path, name, value);
}

LSTATUS MachineRegistry::AddBuiltInKey(std::u16string_view key) {
  std::lock_guard lock(mutex_);
  KeyPath path;
  if (!ParseKeyPath(key, path)) return ERROR_INVALID_PARAMETER;
  return builtins_.CreateKeyAt(path, nullptr);
}

void MachineRegistry::Begin() {
  // Locked without a guard so the hold outlives this call; the other methods lock again on the
  // same thread, which the recursive mutex allows, while other threads block until Commit or
  // Rollback releases this hold.
  mutex_.lock();  // held until the matching Commit or Rollback
  EnsureLoaded();
  // Each level remembers the state and the count of recorded changes at its start, so Rollback can
  // return exactly there.
  levels_.push_back(Level{current_, changes_.size()});
}

LSTATUS MachineRegistry::Commit() {
  std::lock_guard lock(mutex_);
  if (levels_.empty()) return ERROR_INVALID_PARAMETER;
  levels_.pop_back();
  // Only the outermost level saves; an inner Commit just leaves its changes to the enclosing
  // level.
  LSTATUS status = levels_.empty() ? CommitLocked() : 0;
  // Pairs with Begin's lock; the lock_guard above releases its own lock separately.
  mutex_.unlock();  // the hold taken by Begin
  return status;
}

void MachineRegistry::Rollback() {
  std::lock_guard lock(mutex_);
  if (levels_.empty()) return;
  // Restores the snapshot and cuts the change list back, so changes made before this level's Begin
  // stay pending.
  current_ = std::move(levels_.back().snapshot);
  changes_.resize(levels_.back().change_count);
  levels_.pop_back();
  mutex_.unlock();  // the hold taken by Begin
}

LSTATUS MachineRegistry::CommitLocked() {
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  if (changes_.empty()) return 0;
  // The change list is moved out first, so any failure below leaves no pending changes.
  std::vector<Change> changes = std::move(changes_);
  changes_.clear();
  // Whatever happens below, the registry ends up showing what the file holds.
  auto give_up = [&](LSTATUS status, std::string reason) {
    current_ = disk_;
    return Fail(status, std::move(reason));
  };

  std::string native = com::Narrow(path_);
  std::error_code ignored;
  // Creates the parent folder so the lock file and the new file can be made on the first commit;
  // an error here shows up when the lock cannot be opened.
  std::filesystem::create_directories(std::filesystem::path(native).parent_path(), ignored);
  CommitLock lock(native);
  if (!lock.held()) return give_up(ERROR_REGISTRY_IO_FAILED, "cannot take the lock file " + native + ".lock");

  std::string bytes;
  bool exists = false;
  if (!ReadIfPresent(path_, bytes, exists)) return give_up(ERROR_REGISTRY_IO_FAILED, "cannot be read");
  // Compares with the bytes last read or written, and with whether the file existed, to notice
  // another process's commit, e.g. a file that appeared after being read as missing.
  if (exists != disk_exists_ || bytes != disk_bytes_) {
    // Another process committed since we read the file: repeat our changes
    // on its version rather than overwrite it.
    Registry theirs;
    std::string error;
    if (exists && !LoadRegistry(bytes, theirs, error)) {
      return give_up(ERROR_BADDB, "changed by another program and now invalid: " + error);
    }
    disk_ = theirs;
    disk_bytes_ = bytes;
    disk_exists_ = exists;
    current_ = std::move(theirs);
    // The recorded changes are replayed in their original order on the other process's version.
    for (auto& change : changes) change(current_);
  }

  std::string output;
  std::string error;
  // Serialising can fail, e.g. for data the writer refuses; give_up then restores the file's
  // state.
  if (!SaveRegistry(current_, output, error)) return give_up(ERROR_INVALID_PARAMETER, error);
  // Skips the write when the file already holds exactly these bytes.
  if (!exists || output != bytes) {
    com::HRESULT hr = fs::WriteFileReplacing(path_, output, true);
    // The write's HRESULT is turned back into an LSTATUS for the caller.
    if (com::Failed(hr)) return give_up(StatusFromHresult(hr), "cannot be written");
  }
  // After a successful save the file layer, its bytes and the in-memory state all agree.
  disk_ = current_;
  disk_bytes_ = std::move(output);
  disk_exists_ = true;
  last_error_.clear();
  return 0;
}

LSTATUS MachineRegistry::Apply(Change change) {
  // The change runs on current_ first and is recorded only if it succeeds, so only changes that
  // worked once are replayed or rolled back.
  if (LSTATUS status = change(current_); status != 0) return status;
  changes_.push_back(std::move(change));
  // Outside a transaction each change is saved at once; a failed save resets current_ to disk_,
  // dropping the change.
  return levels_.empty() ? CommitLocked() : 0;
}

LSTATUS MachineRegistry::KeyExistsAt(const KeyPath& path) const {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  LSTATUS status = current_.KeyExistsAt(path);
  // Only ERROR_FILE_NOT_FOUND falls through to the built-in layer; other file-layer errors are
  // returned as they are.
  return status == ERROR_FILE_NOT_FOUND ? builtins_.KeyExistsAt(path) : status;
}

LSTATUS MachineRegistry::CreateKeyAt(const KeyPath& path, bool* created) {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  // Checked across both layers before the change, so `created` is false for a key known only from
  // the built-ins, even though the file gets its own copy.
  bool existed = current_.KeyExistsAt(path) == 0 || builtins_.KeyExistsAt(path) == 0;
  LSTATUS status = Apply([path](Registry& r) { return r.CreateKeyAt(path, nullptr); });
  if (status == 0 && created) *created = !existed;
  return status;
}

LSTATUS MachineRegistry::QueryValueAt(const KeyPath& path, std::u16string_view name, Value& value) const {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  LSTATUS status = current_.QueryValueAt(path, name, value);
  return status == ERROR_FILE_NOT_FOUND ? builtins_.QueryValueAt(path, name, value) : status;
}

LSTATUS MachineRegistry::SetValueAt(const KeyPath& path, std::u16string_view name, const Value& value) {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  if (!IsValidValueName(name) || !HasValidSize(value)) return ERROR_INVALID_PARAMETER;
  // Goes through the public KeyExistsAt, which relocks the recursive mutex and checks both layers,
  // so the key must exist in one of them.
  if (LSTATUS status = KeyExistsAt(path); status != 0) return status;
  // A key known only from the built-in layer gets its own copy in the file.
  return Apply([path, name = std::u16string(name), value](Registry& r) {
    LSTATUS status = r.CreateKeyAt(path, nullptr);
    return status != 0 ? status : r.SetValueAt(path, name, value);
  });
}

LSTATUS MachineRegistry::DeleteValueAt(const KeyPath& path, std::u16string_view name) {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  Value ignored;
  // A value absent from the file but present in the built-ins is refused; otherwise the file
  // layer's delete runs only to produce its error code.
  if (current_.QueryValueAt(path, name, ignored) != 0) {
    if (builtins_.QueryValueAt(path, name, ignored) == 0) return ERROR_ACCESS_DENIED;
    return current_.DeleteValueAt(path, name);  // the reason it is not there
  }
  // Deleting a file value that shadows a built-in one leaves the built-in value visible to
  // QueryValueAt.
  return Apply([path, name = std::u16string(name)](Registry& r) { return r.DeleteValueAt(path, name); });
}

LSTATUS MachineRegistry::DeleteKeyAt(const KeyPath& path, bool tree) {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  // A key present in the built-in layer is refused even when the file also holds it.
  if (builtins_.KeyExistsAt(path) == 0) return ERROR_ACCESS_DENIED;
  return Apply([path, tree](Registry& r) { return r.DeleteKeyAt(path, tree); });
}

LSTATUS MachineRegistry::ListKeysAt(const KeyPath& path, std::vector<std::u16string>& names) const {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  std::vector<std::u16string> own, builtin;
  LSTATUS mine = current_.ListKeysAt(path, own);
  LSTATUS theirs = builtins_.ListKeysAt(path, builtin);
  // Fails only when neither layer has the key; when just one does, the other's list is empty and
  // the merge keeps the first.
  if (mine != 0 && theirs != 0) return mine;
  MergeNames(own, builtin);
  names = std::move(own);
  return 0;
}

LSTATUS MachineRegistry::ListValuesAt(const KeyPath& path, std::vector<std::u16string>& names) const {
  std::lock_guard lock(mutex_);
  if (LSTATUS status = EnsureLoaded(); status != 0) return status;
  std::vector<std::u16string> own, builtin;
  LSTATUS mine = current_.ListValuesAt(path, own);
  LSTATUS theirs = builtins_.ListValuesAt(path, builtin);
  if (mine != 0 && theirs != 0) return mine;
  MergeNames(own, builtin);
  names = std::move(own);
  return 0;
}

// Begin runs in the constructor, so the transaction holds the registry's mutex for the object's
// whole life.
RegistryTransaction::RegistryTransaction(MachineRegistry& registry) : registry_(registry) { registry_.Begin(); }

RegistryTransaction::~RegistryTransaction() {
  // An uncommitted transaction is rolled back, including when its scope is left early.
  if (open_) registry_.Rollback();
}

LSTATUS RegistryTransaction::Commit() {
  if (!open_) return ERROR_INVALID_PARAMETER;
  // Cleared before calling Commit so the destructor does not roll back a level that Commit has
  // already popped, even when saving fails.
  open_ = false;
  return registry_.Commit();
}

}  // namespace tabulyx::registry
