/*
 * Creates each test's folder with mkdtemp under the system temporary directory and removes it,
 * with all it holds, when the TempDir is destroyed. The free helpers read and write whole files as
 * raw bytes and list a folder's entry names.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/bstr.h"

namespace tabulyx::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tabulyx-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so afterwards `pattern` names the folder it
  // created.
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are added back to the top folder before removal; errors are swallowed so the
  // destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempDir::wpath() const { return com::Widen(path_); }
std::u16string TempDir::WFile(const std::string& name) const { return com::Widen(File(name)); }

void WriteTextFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The "<missing>" marker keeps an unreadable file from comparing equal to an empty one.
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  // Only bare file names are kept, not full paths.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tabulyx::testing
