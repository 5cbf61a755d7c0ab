// POSIX implementation of the file services.
#include "platform/fs/files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/com/bstr.h"
#include "platform/fs/output_transaction.h"
#include "platform/fs/replacing_file.h"

namespace tabulyx::fs {
namespace {

// Narrows the UTF-16 path with com::Narrow for the POSIX calls below.
std::string Native(std::u16string_view path) { return com::Narrow(path); }

// The stand-in for the read-only attribute: a file nobody may write to. It
// holds for root as well, who passes every access() check.
bool HasNoWriteBits(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

// Several errno values fold into one Windows error. A missing file and a missing folder both give
// ERROR_PATH_NOT_FOUND, and EWOULDBLOCK reads as a sharing violation. Anything not listed is
// E_FAIL.
com::HRESULT HresultFromErrno(int err) {
  using namespace com::win32;
  switch (err) {
    case 0: return com::S_OK;
    case ENOENT: return com::HresultFromWin32(ERROR_PATH_NOT_FOUND);
    case ENOTDIR: return com::HresultFromWin32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return com::HresultFromWin32(ERROR_ACCESS_DENIED);
    case EEXIST: return com::HresultFromWin32(ERROR_FILE_EXISTS);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return com::HresultFromWin32(ERROR_DISK_FULL);
    case ENAMETOOLONG: return com::HresultFromWin32(ERROR_FILENAME_EXCED_RANGE);
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return com::HresultFromWin32(ERROR_SHARING_VIOLATION);
    case ENOMEM: return com::E_OUTOFMEMORY;
    default: return com::E_FAIL;
  }
}

std::u16string FullPath(std::u16string_view path, size_t max_length) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return {};
  std::u16string joined;
  // A relative path is prefixed with the current directory; if getcwd fails, for instance because
  // the directory is longer than PATH_MAX, the result is empty.
  if (path.front() != u'/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return {};
    joined = com::Widen(cwd);
    joined += u'/';
  }
  joined.append(path);
  // Lexical normalisation: collapse "//", drop ".", resolve "..".
  std::u16string out;
  size_t i = 0;
  // Each pass skips slashes and takes the segment up to the next one. With the current directory
  // /home, "a/./b/../c" becomes "/home/a/c".
  while (i < joined.size()) {
    while (i < joined.size() && joined[i] == u'/') ++i;
    size_t j = joined.find(u'/', i);
    if (j == std::u16string::npos) j = joined.size();
    std::u16string_view part(joined.data() + i, j - i);
    if (part.empty() || part == u".") {
      // nothing
    } else if (part == u"..") {
      // Drops the last segment kept so far; ".." at the root leaves out empty, so the path never
      // climbs above "/".
      size_t cut = out.rfind(u'/');
      out.resize(cut == std::u16string::npos ? 0 : cut);
    } else {
      out += u'/';
      out.append(part);
    }
    i = j;
  }
  // When every segment cancels out, as in "/a/..", the result is still the root.
  if (out.empty()) out.push_back(u'/');
  if (out.size() > max_length) return {};
  return out;
}

std::u16string FolderPart(std::u16string_view path) {
  size_t slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos) return {};
  if (slash == 0) return u"/";
  return std::u16string(path.substr(0, slash));
}

std::u16string FileTitle(std::u16string_view path) {
  size_t slash = path.rfind(u'/');
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

bool HasExtension(std::u16string_view path) {
  std::u16string title = FileTitle(path);
  size_t dot = title.rfind(u'.');
  // A trailing dot does not count: "report." has no extension, while ".profile" has one.
  return dot != std::u16string::npos && dot + 1 < title.size();
}

std::u16string Join(std::u16string_view folder, std::u16string_view name) {
  while (!name.empty() && name.front() == u'/') name.remove_prefix(1);
  // No folder: the name stays relative rather than landing in the root.
  if (folder.empty()) return std::u16string(name);
  std::u16string out(folder);
  while (!out.empty() && out.back() == u'/' && out.size() > 1) out.pop_back();
  if (out != u"/") out += u'/';
  out.append(name);
  return out;
}

bool IsDirectory(std::u16string_view path) {
  struct stat st;
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(std::u16string_view path) {
  struct stat st;
  return ::stat(Native(path).c_str(), &st) == 0;
}

bool CanReplace(std::u16string_view path) {
  std::string native = Native(path);
  struct stat st;
  // A file with no write bit at all counts as read-only even for root, because access() alone
  // would pass for root.
  if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || HasNoWriteBits(st)) return false;
  std::u16string folder = FolderPart(path);
  std::string native_folder = folder.empty() ? std::string(".") : Native(folder);
  // Replacing renames a new entry into the folder, so the folder needs write and search access as
  // well. A bare name is checked against ".".
  return ::access(native.c_str(), W_OK) == 0 && ::access(native_folder.c_str(), W_OK | X_OK) == 0;
}

std::u16string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && *tmp) {
    std::u16string path = com::Widen(tmp);
    while (path.size() > 1 && path.back() == u'/') path.pop_back();
    return path;
  }
  return u"/tmp";
}

bool ProbeExclusive(std::u16string_view path) {
  int fd = ::open(Native(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // A viewer that holds the file keeps an advisory lock on it; no sharing
  // means we must be able to take an exclusive one.
  bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  // Closing the descriptor releases the lock, so the result only says whether the lock was free at
  // that moment.
  return ok;
}

com::HRESULT WriteFileReplacing(std::u16string_view path, std::string_view bytes, bool overwrite) {
  return WriteFileReplacing(path, {bytes}, overwrite);
}

com::HRESULT WriteFileReplacing(std::u16string_view path, std::initializer_list<std::string_view> pieces,
                                bool overwrite) {
  ReplacingFile file;
  // Nothing is written when Open fails. A Write failure sticks in the file and comes back from
  // Commit, which then removes the temporary file.
  if (com::HRESULT hr = file.Open(path, overwrite); com::Failed(hr)) return hr;
  for (std::string_view piece : pieces) file.Write(piece);
  return file.Commit();
}

bool ReadFile(std::u16string_view path, std::string& bytes) {
  int fd = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Read straight into the string (reports are large): sized as the file
  // says, grown if it grows meanwhile, cut to what was read.
  bytes.assign(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0, '\0');
  size_t filled = 0;
  for (;;) {
    // When the buffer is full it grows by 65536 bytes, and a read of 0 ends the loop. For a
    // 10-byte file: one read fills 10, the buffer grows to 65546, the next read gives 0, and the
    // string is cut back to 10.
    if (filled == bytes.size()) bytes.resize(bytes.size() + 65536);
    ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  ::close(fd);
  return true;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Report whether exec worked through a close-on-exec pipe.
  int pipefd[2];
  // Both ends are close-on-exec, so a successful exec closes the write end in the launched program
  // and the parent reads end-of-file.
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return false;
  // Double fork: the program is re-parented to init, so no zombie is left
  // and we never wait for a viewer the user keeps open.
  pid_t child = ::fork();
  if (child < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return false;
  }
  if (child == 0) {
    ::setsid();
    pid_t grandchild = ::fork();
    // The middle process exits at once, with 0 on success and 1 when the second fork failed; the
    // parent's waitpid collects only that process.
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    int null_in = ::open("/dev/null", O_RDONLY);
    int null_out = ::open("/dev/null", O_WRONLY);
    if (null_in >= 0) ::dup2(null_in, 0);
    if (null_out >= 0) {
      ::dup2(null_out, 1);
      ::dup2(null_out, 2);
    }
    ::execvp(program.c_str(), argv.data());
    // Reached only when execvp failed: one byte on the pipe tells the parent.
    char failed = 1;
    ssize_t ignored = ::write(pipefd[1], &failed, 1);
    (void)ignored;
    ::_exit(127);
  }
  ::close(pipefd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  char failed = 0;
  ssize_t n;
  // The read returns 0 only once every write end is closed: the parent's above, and the
  // grandchild's on exec or exit. A 1-byte read means exec failed.
  while ((n = ::read(pipefd[0], &failed, 1)) < 0 && errno == EINTR) {
  }
  ::close(pipefd[0]);
  // Success needs the middle process to have exited with 0 and the pipe to have stayed empty.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

bool LaunchAssociated(std::u16string_view path) {
  // During an export its files are not in place yet: they are opened once
  // they are, and not at all when the export fails.
  if (OutputTransaction* transaction = OutputTransaction::Active()) {
    // The path is copied into a narrow string because the view may not outlive the call. The
    // launch is skipped if the file is absent when the action runs.
    transaction->AfterPublish([file = Native(path)] {
      if (::access(file.c_str(), F_OK) == 0) StartDetached("xdg-open", {file});
    });
    return true;
  }
  return StartDetached("xdg-open", {Native(path)});
}

std::u16string ExecutableFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating NUL, so one byte of the buffer is kept free for it.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = '\0';
  return FolderPart(com::Widen(buffer));
}

std::u16string LoadedFilePath(const void* anchor) {
  Dl_info info{};
  if (!anchor || !::dladdr(anchor, &info) || !info.dli_fname) return {};
  // The loader may report the name as it was given when loading, possibly relative, so it is
  // resolved against the current directory.
  return FullPath(com::Widen(info.dli_fname));
}

}  // namespace tabulyx::fs
