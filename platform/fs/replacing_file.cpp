// Temporary file, then rename (or link, for create-only).
#include "platform/fs/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/fs/output_transaction.h"
#include "platform/interrupt/stop_request.h"

namespace tabulyx::fs {
ReplacingFile::~ReplacingFile() { Abandon(); }

// Can be called repeatedly. It deletes the temporary file only while temporary_ still names it,
// which Commit clears once the file is renamed or staged.
void ReplacingFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

com::HRESULT ReplacingFile::Open(std::u16string_view path, bool overwrite, bool durable) {
  // Resets all state, so one object can write several files in turn.
  Abandon();
  failure_ = com::S_OK;
  target_ = com::Narrow(path);
  overwrite_ = overwrite;
  durable_ = durable;
  links_others_ = false;
  if (target_.empty()) return failure_ = com::HresultFromWin32(com::win32::ERROR_INVALID_PARAMETER);
  struct stat st;
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return failure_ = com::HresultFromWin32(com::win32::ERROR_ACCESS_DENIED);
  if (exists && !overwrite) return failure_ = com::HresultFromWin32(com::win32::ERROR_FILE_EXISTS);
  if (exists && !CanReplace(path)) return failure_ = com::HresultFromWin32(com::win32::ERROR_ACCESS_DENIED);

  const std::u16string folder = FolderPart(path);
  // The temporary name adds 8 bytes to the title, so a title near the
  // file-name limit is shortened for it.
  const std::string title = com::Narrow(FileTitle(path)).substr(0, 200);
  // Builds a hidden name beside the target, such as "/out/.r.csv.XXXXXX" for "/out/r.csv", whose
  // X's mkstemp fills in. Staying in the same folder keeps the later rename within one file
  // system.
  std::string pattern = (folder.empty() ? std::string(".") : com::Narrow(folder)) + "/." + title + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return failure_ = HresultFromErrno(errno);
  temporary_ = pattern;
  direct_ = direct_tried_ = false;
  if (exists) {
    // The replaced file's permission bits, including setuid, setgid and sticky, are applied to the
    // new file at Commit.
    mode_ = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set and then restored. With umask 022 a new
    // file gets 0644, the mode open(0666) would give, where mkstemp alone creates 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  }
  return com::S_OK;
}

com::HRESULT ReplacingFile::Write(std::string_view bytes) {
  if (com::Failed(failure_)) return failure_;
  if (fd_ < 0) return failure_ = com::E_UNEXPECTED;
  if (interrupt::StopRequested()) return failure_ = com::E_ABORT;
  // A buffered write switches O_DIRECT off, since its size and address need not be aligned.
  EndDirectWrites();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure_ = HresultFromErrno(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return com::S_OK;
}

void ReplacingFile::EndDirectWrites() {
  if (!direct_) return;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd_, F_SETFL, flags & ~O_DIRECT);
  direct_ = false;
}

com::HRESULT ReplacingFile::WriteBlocks(std::string_view blocks) {
  if (com::Failed(failure_)) return failure_;
  if (fd_ < 0) return failure_ = com::E_UNEXPECTED;
  if (interrupt::StopRequested()) return failure_ = com::E_ABORT;
  if (!direct_tried_) {
    direct_tried_ = true;
    const int flags = ::fcntl(fd_, F_GETFL);
    direct_ = flags >= 0 && ::fcntl(fd_, F_SETFL, flags | O_DIRECT) == 0;
  }
  while (direct_ && !blocks.empty()) {
    const ssize_t n = ::write(fd_, blocks.data(), blocks.size());
    if (n < 0 && errno == EINTR) continue;
    // A file system without direct writes may say so only now (EINVAL);
    // a short write leaves the rest out of line. Both go on buffered.
    if (n < 0 && errno != EINVAL) return failure_ = HresultFromErrno(errno);
    if (n > 0) blocks.remove_prefix(static_cast<size_t>(n));
    // A write that is not a whole number of blocks would leave the rest misaligned. Of 8192 bytes,
    // writing 6144 leaves 2048, which go through Write.
    if (n <= 0 || n % static_cast<ssize_t>(kBlockSize) != 0) EndDirectWrites();
  }
  return blocks.empty() ? com::S_OK : Write(blocks);
}

com::HRESULT ReplacingFile::Commit() {
  if (com::Failed(failure_)) {
    Abandon();
    return failure_;
  }
  if (fd_ < 0) return com::E_UNEXPECTED;
  int err = 0;
  // Sets the mode before the file becomes visible, so it never appears with mkstemp's 0600; fsync
  // runs only when durable.
  if (::fchmod(fd_, mode_) != 0 || (durable_ && ::fsync(fd_) != 0)) err = errno;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0) {
    if (OutputTransaction* transaction = OutputTransaction::Active()) {
      transaction->Stage(temporary_, target_, overwrite_, links_others_);
      temporary_.clear();  // the transaction's now
      return com::S_OK;
    }
    if (overwrite_) {
      if (::rename(temporary_.c_str(), target_.c_str()) != 0) err = errno;
    } else if (::link(temporary_.c_str(), target_.c_str()) != 0) {
      err = errno;  // create-only: the name appeared meanwhile
    }
  }
  // After a link the temporary name still exists and Abandon removes it; after a failed rename it
  // is removed too.
  if (err == 0 && overwrite_) temporary_.clear();  // renamed: nothing to remove
  Abandon();
  if (err != 0) return failure_ = HresultFromErrno(err);
  return com::S_OK;
}

}  // namespace tabulyx::fs
