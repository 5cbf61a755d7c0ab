// File system services of the exporters: paths as the Windows API answers
// them, replace-only-when-complete writing, exclusive probes and launching a
// file in its associated application.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"

namespace tabulyx::fs {

// The platform's limit for a full path (what MAX_PATH stands for here).
constexpr size_t kMaxPath = 4096;

// The absolute form of `path` against the current directory, with "." and
// ".." segments resolved lexically; empty when the path is empty, contains
// a NUL character or exceeds `max_length` characters (GetFullPathName).
std::u16string FullPath(std::u16string_view path, size_t max_length = kMaxPath);

// Everything before the last "/"; empty when there is none.
std::u16string FolderPart(std::u16string_view path);
// The last path component (the file title).
std::u16string FileTitle(std::u16string_view path);
// True when the last component has an extension ("report.csv", not "report").
bool HasExtension(std::u16string_view path);
// Joins folder and name with exactly one "/"; an empty folder gives the
// name alone.
std::u16string Join(std::u16string_view folder, std::u16string_view name);

bool IsDirectory(std::u16string_view path);
bool Exists(std::u16string_view path);
// True when an existing file may be replaced by this process: write access
// to the file and to its folder, and the file is not read-only (has some
// write permission bit; this holds for root too, like the read-only
// attribute does for an administrator).
bool CanReplace(std::u16string_view path);

// The temporary folder: $TMPDIR when set and not empty, else "/tmp".
std::u16string TemporaryFolder();

// Opens `path` for reading and writing with no sharing, creating it when
// absent, and closes it again (the empty file stays). False when another
// process holds the file locked or it cannot be opened.
bool ProbeExclusive(std::u16string_view path);

// Writes `bytes` to `path` through a temporary file in the same folder that
// is renamed over `path` only when complete, so a failed write never harms an
// existing file. With `overwrite` false an existing file is an error
// (ERROR_FILE_EXISTS); a read-only one (see CanReplace) is never replaced
// (ERROR_ACCESS_DENIED). A replaced file keeps its permission bits. Returns
// S_OK or the failure as HRESULT_FROM_WIN32.
com::HRESULT WriteFileReplacing(std::u16string_view path, std::string_view bytes, bool overwrite);
// The same for a file made of several pieces written one after the other
// (no need to join large buffers first).
com::HRESULT WriteFileReplacing(std::u16string_view path, std::initializer_list<std::string_view> pieces,
                                bool overwrite);

// Reads a whole file; false when it cannot be read.
bool ReadFile(std::u16string_view path, std::string& bytes);

// Opens `path` in the desktop's associated application (xdg-open), without
// waiting. False when the launcher cannot be started. Within an export's
// OutputTransaction the file is opened once the export's files are in place.
bool LaunchAssociated(std::u16string_view path);

// Starts `program` with the arguments, without waiting and without a shell;
// false when it cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args);

// The folder of the running executable (for files kept next to it).
std::u16string ExecutableFolder();

// The full path of the loaded file (executable or library) whose code or
// data holds `anchor`; empty when the loader does not know it.
std::u16string LoadedFilePath(const void* anchor);

// HRESULT_FROM_WIN32 of the system error matching an errno value.
com::HRESULT HresultFromErrno(int err);

}  // namespace tabulyx::fs
