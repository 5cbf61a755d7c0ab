/*
 * Mounts a size-limited tmpfs over a folder in the constructor and, on failure, keeps the reason
 * instead of throwing. The destructor unmounts only a mount that succeeded. MakeReadOnly remounts
 * that same mount with the stored size, so it is only meaningful after a successful mount.
 */
#include "tests/hardening/scoped_tmpfs_fixture.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace tabulyx::testing {

ScopedTmpfs::ScopedTmpfs(const std::string& folder, std::size_t bytes) : folder_(folder), bytes_(bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    why_not_ = "mounting a tmpfs is not permitted here (" + std::string(std::strerror(errno)) + ")";
  }
}

ScopedTmpfs::~ScopedTmpfs() {
  // MNT_DETACH detaches the mount even while files in it are still open.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool ScopedTmpfs::MakeReadOnly() {
  const std::string options = "size=" + std::to_string(bytes_);
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, options.c_str()) == 0)
    return true;
  why_not_ = "remounting read-only is not permitted here (" + std::string(std::strerror(errno)) + ")";
  return false;
}

}  // namespace tabulyx::testing
