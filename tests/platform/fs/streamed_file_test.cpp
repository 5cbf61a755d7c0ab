// A large file written in pieces by a thread of its own, past the page
// cache where the file system allows: every byte in order whatever the
// sizes of the writes, and on failure or abandonment the old file whole.
#include "platform/fs/streamed_file.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::fs {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteTextFile;

constexpr size_t kPiece = StreamedFile::kPieceSize;

// Bytes that show a piece written twice, out of order or shifted.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 4093) % 251);
  return bytes;
}

// The folders to write in: the test's own, and one on tmpfs when there is
// one (a file system that may refuse direct writes).
std::vector<std::string> Folders(const TempDir& dir, std::string& shm) {
  std::vector<std::string> folders{dir.path()};
  std::string pattern = "/dev/shm/tabulyx-streamed-XXXXXX";
  if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(pattern.data())) {
    shm = pattern;
    folders.push_back(shm);
  }
  return folders;
}

TEST(StreamedFileTest, WritesEveryByteInOrderWhateverTheSizes) {
  TempDir dir;
  std::string shm;
  struct Case {
    size_t size;
    size_t chunk;  // the size of each Write
  } cases[] = {
      {0, 1},
      {1000, 7},                                 // smaller than a piece: one write at Commit
      {kPiece, kPiece},                          // exactly one piece
      {kPiece + 1, 4096},                        // a piece and a byte
      {3 * kPiece + 4095 + 17, (1 << 20) + 3},   // pieces, then whole blocks and a tail
      {2 * kPiece + 5, 10 * kPiece},             // one write of several pieces
  };
  for (const std::string& folder : Folders(dir, shm)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(folder + ": " + std::to_string(c.size) + " bytes in writes of " + std::to_string(c.chunk));
      const std::string path = folder + "/page.htm";
      const std::string bytes = Pattern(c.size);
      StreamedFile file;
      ASSERT_EQ(file.Open(com::Widen(path), true), com::S_OK);
      for (size_t at = 0; at < bytes.size(); at += c.chunk)
        ASSERT_EQ(file.Write(std::string_view(bytes).substr(at, c.chunk)), com::S_OK);
      ASSERT_EQ(file.Commit(), com::S_OK);
      EXPECT_TRUE(ReadBytes(path) == bytes) << "the file differs from what was written";
      EXPECT_EQ(NamesIn(folder), std::set<std::string>{"page.htm"});
    }
  }
  if (!shm.empty()) std::filesystem::remove_all(shm);
}

TEST(StreamedFileTest, AFailedWriteFailsTheFileAndKeepsTheOldOneWhole) {
  TempDir dir;
  const std::string path = dir.File("report.htm");
  WriteTextFile(path, "the old report");
  // A file-size limit makes the writing thread fail half-way, as a full
  // disk would; the failure reaches the caller by Write or by Commit.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const sighandler_t old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = kPiece + kPiece / 2;
  ::setrlimit(RLIMIT_FSIZE, &small);
  com::HRESULT hr = com::S_OK;
  {
    StreamedFile file;
    hr = file.Open(com::Widen(path), true);
    const std::string bytes = Pattern(5 * kPiece);
    for (size_t at = 0; at < bytes.size() && com::Succeeded(hr); at += 65536)
      hr = file.Write(std::string_view(bytes).substr(at, 65536));
    const com::HRESULT committed = file.Commit();
    if (com::Succeeded(hr)) hr = committed;
    else EXPECT_EQ(committed, hr) << "the first failure sticks";
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(hr, com::HresultFromWin32(com::win32::ERROR_DISK_FULL));
  EXPECT_EQ(ReadBytes(path), "the old report");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"report.htm"});
}

TEST(StreamedFileTest, AnAbandonedFileLeavesTheOldOneAndNoTemporary) {
  TempDir dir;
  const std::string path = dir.File("report.htm");
  WriteTextFile(path, "the old report");
  {
    StreamedFile file;
    ASSERT_EQ(file.Open(com::Widen(path), true), com::S_OK);
    ASSERT_EQ(file.Write(Pattern(2 * kPiece + kPiece / 2)), com::S_OK);
  }
  EXPECT_EQ(ReadBytes(path), "the old report");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"report.htm"});

  StreamedFile refused;
  EXPECT_EQ(refused.Open(com::Widen(path), false), com::HresultFromWin32(com::win32::ERROR_FILE_EXISTS));
  EXPECT_EQ(refused.Write("x"), com::HresultFromWin32(com::win32::ERROR_FILE_EXISTS));
}

}  // namespace
}  // namespace tabulyx::fs
