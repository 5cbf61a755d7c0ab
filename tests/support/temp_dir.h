// A fresh temporary folder per test, removed afterwards.
#pragma once
#include <set>
#include <string>

namespace tabulyx::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::u16string wpath() const;
  // path() + "/" + name
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::u16string WFile(const std::string& name) const;

 private:
  std::string path_;
};

// Writes a file; aborts the test on failure.
void WriteTextFile(const std::string& path, const std::string& bytes);
// The file's bytes, or "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& path);
// The names in a folder.
std::set<std::string> NamesIn(const std::string& folder);

}  // namespace tabulyx::testing
