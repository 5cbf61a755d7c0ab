// A small tmpfs mounted over a folder for the length of a test: a disk that
// fills up or turns read-only. Mounting needs a privilege (CAP_SYS_ADMIN)
// that a container may withhold; `mounted()` says whether it worked and
// `why_not()` why not.
#pragma once
#include <cstddef>
#include <string>

namespace tabulyx::testing {

class ScopedTmpfs {
 public:
  ScopedTmpfs(const std::string& folder, std::size_t bytes);
  ~ScopedTmpfs();
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  // Remounts the file system read-only; false (with why_not) when refused.
  bool MakeReadOnly();

 private:
  std::string folder_;
  std::size_t bytes_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace tabulyx::testing
