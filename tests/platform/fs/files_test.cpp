// Tests of the file services: path helpers, replaceability, exclusive
// probes and replace-only-when-complete writing.
#include "platform/fs/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::fs {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteTextFile;

// Shorthand for widening UTF-8 test paths to the UTF-16 that the file services take.
std::u16string W(const std::string& s) { return com::Widen(s); }

// Keeps only the permission bits, so the result compares directly with octal modes such as 0640.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  // A failed stat records a failure instead of aborting; st stays zeroed and the mode then reads
  // 0.
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Runs `check` as an unprivileged user: as root in a child process that
// drops to "nobody" (root passes every permission check), else directly.
bool AsUnprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  // The child's exit code carries the answer: 1 for true, 0 for false, and 2 when it could not
  // drop privileges.
  pid_t child = ::fork();
  if (child == 0) {
    // The group must change first, because once the user id is no longer root the process may not
    // change its group. _exit skips the exit handlers and buffered output that the child inherited
    // from the test process.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(check() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // An exit code of 2, or a child killed by a signal, fails the test, since the check would then
  // have run with the wrong rights.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
  // Only a normal exit with code 1 counts as true.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// Restores the current folder when it goes.
class InFolder {
 public:
  // The current folder is saved before the change, and the destructor restores it even when the
  // test fails partway.
  explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// ---- Paths ---------------------------------------------------------------

TEST(FilesPaths, FullPathResolvesAgainstTheCurrentFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  // Relative cases resolve against sub, so ".." steps up to the temporary folder.
  InFolder in(dir.File("sub"));
  const std::string here = std::filesystem::current_path().string();
  const std::string parent = std::filesystem::current_path().parent_path().string();
  struct Case {
    std::u16string path;
    std::string expected;
  } cases[] = {
      {u"report.csv", here + "/report.csv"},
      {u"./a//b/./c.txt", here + "/a/b/c.txt"},
      {u"../x.htm", parent + "/x.htm"},
      {u"a/../../y", parent + "/y"},
      {u"/abs/./path/../file", "/abs/file"},
      {u"/../../..", "/"},
      {u"/tmp/dir/", "/tmp/dir"},
      {u".", here},
  };
  // FullPath collapses "." and repeated slashes, resolves "..", never climbs above the root and
  // drops a trailing slash. None of the paths needs to exist: /abs/./path/../file gives /abs/file.
  for (const Case& c : cases) EXPECT_EQ(com::Narrow(FullPath(c.path)), c.expected) << com::Narrow(c.path);
}

// Empty text and text with an embedded NUL yield an empty result. The optional second argument
// caps the result's length: "/abc" fits a cap of 4, and "/abcd" does not.
TEST(FilesPaths, FullPathRefusesEmptyNulAndTooLong) {
  EXPECT_EQ(FullPath(u""), u"");
  // The explicit length 8 keeps the NUL and the "b" after it inside the string.
  EXPECT_EQ(FullPath(std::u16string(u"/tmp/a\0b", 8)), u"");
  EXPECT_EQ(FullPath(u"/abc", 4), u"/abc");
  EXPECT_EQ(FullPath(u"/abcd", 4), u"");
  // One slash plus kMaxPath letters gives a result one longer than kMaxPath, which is refused when
  // no cap is passed.
  EXPECT_EQ(FullPath(u"/" + std::u16string(kMaxPath, u'a')), u"");
  // The limit applies to the result, not to what was typed.
  EXPECT_EQ(FullPath(u"/a/" + std::u16string(300, u'b') + u"/..", 10), u"/a");
}

// FolderPart keeps "/" for a file at the root and gives empty text when there is no slash. A
// trailing dot is not an extension. A trailing slash makes the folder the path without that slash
// and leaves the title empty.
TEST(FilesPaths, PartsOfAPath) {
  struct Case {
    std::u16string path, folder, title;
    bool extension;
  } cases[] = {
      {u"/tmp/report.csv", u"/tmp", u"report.csv", true},
      {u"/tmp/report", u"/tmp", u"report", false},
      {u"/tmp/dir.d/report", u"/tmp/dir.d", u"report", false},  // a dot in a folder is no extension
      {u"/tmp/report.", u"/tmp", u"report.", false},
      {u"/report.htm", u"/", u"report.htm", true},
      {u"report.htm", u"", u"report.htm", true},
      {u"/tmp/dir/", u"/tmp/dir", u"", false},
      {u"", u"", u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << com::Narrow(c.path);
    EXPECT_EQ(FileTitle(c.path), c.title) << com::Narrow(c.path);
    EXPECT_EQ(HasExtension(c.path), c.extension) << com::Narrow(c.path);
  }
}

// Join drops every slash at the end of the folder and at the start of the name, then puts back
// one. An empty folder gets no slash.
TEST(FilesPaths, JoinUsesExactlyOneSeparator) {
  struct Case {
    std::u16string folder, name, expected;
  } cases[] = {
      {u"/tmp", u"Tables.csv", u"/tmp/Tables.csv"},
      {u"/tmp/", u"Tables.csv", u"/tmp/Tables.csv"},
      {u"/tmp//", u"/Tables.csv", u"/tmp/Tables.csv"},
      {u"/", u"Tables.csv", u"/Tables.csv"},
      {u"", u"Tables.csv", u"Tables.csv"},  // stays relative, not "/Tables.csv"
      {u"rel", u"x", u"rel/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Join(c.folder, c.name), c.expected) << com::Narrow(c.folder);
}

// TMPDIR is saved and restored around the cases, so later tests see the environment unchanged.
TEST(FilesPaths, TemporaryFolderFollowsTmpdir) {
  const char* saved = std::getenv("TMPDIR");
  std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
  struct Case {
    const char* value;  // null: unset
    std::u16string expected;
  } cases[] = {{"/var/tmp/x/", u"/var/tmp/x"}, {"/scratch", u"/scratch"}, {"/", u"/"}, {"", u"/tmp"}, {nullptr, u"/tmp"}};
  for (const Case& c : cases) {
    if (c.value) ::setenv("TMPDIR", c.value, 1);
    else ::unsetenv("TMPDIR");
    EXPECT_EQ(TemporaryFolder(), c.expected) << (c.value ? c.value : "(unset)");
  }
  if (before) ::setenv("TMPDIR", before->c_str(), 1);
  else ::unsetenv("TMPDIR");
}

// ---- Replaceability and exclusive probes ---------------------------------

TEST(FilesReplace, CanReplaceAWritableFileOnly) {
  TempDir dir;
  WriteTextFile(dir.File("plain.txt"), "x");
  WriteTextFile(dir.File("readonly.txt"), "x");
  ASSERT_EQ(::chmod(dir.File("readonly.txt").c_str(), 0444), 0);
  std::filesystem::create_directory(dir.File("folder"));

  EXPECT_TRUE(CanReplace(dir.WFile("plain.txt")));
  // Read-only for everyone, root included.
  EXPECT_FALSE(CanReplace(dir.WFile("readonly.txt")));
  EXPECT_FALSE(CanReplace(dir.WFile("folder")));  // a folder is not a file to replace
  EXPECT_FALSE(CanReplace(dir.WFile("missing.txt")));
}

TEST(FilesReplace, CanReplaceNeedsAWritableFolder) {
  TempDir dir;
  // Opens the temporary folder to others, so the unprivileged child can reach the two subfolders.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  for (const char* name : {"locked", "open"}) {
    std::filesystem::create_directory(dir.File(name));
    WriteTextFile(dir.File(name) + "/file.txt", "x");
    ASSERT_EQ(::chmod((dir.File(name) + "/file.txt").c_str(), 0666), 0);
  }
  // file.txt is writable by everyone (0666) in both folders; only the folders differ. locked has
  // no write permission, and open has every permission.
  ASSERT_EQ(::chmod(dir.File("locked").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir.File("open").c_str(), 0777), 0);
  // This is asked as the unprivileged user, because an ancestor of the temporary folder may bar
  // others. If it does, the test is skipped rather than failed.
  if (!AsUnprivileged([&] { return ::access(dir.path().c_str(), X_OK) == 0; }))
    GTEST_SKIP() << "the temporary folder " << dir.path() << " cannot be reached by an unprivileged user";
  const std::u16string locked = dir.WFile("locked/file.txt");
  const std::u16string open = dir.WFile("open/file.txt");
  // The file itself is writable, but its folder is not, and CanReplace still refuses.
  EXPECT_FALSE(AsUnprivileged([&] { return CanReplace(locked); }));
  EXPECT_TRUE(AsUnprivileged([&] { return CanReplace(open); }));
  ::chmod(dir.File("locked").c_str(), 0755);
}

TEST(FilesProbe, HeldFileFailsTheProbe) {
  TempDir dir;
  const std::string path = dir.File("Tables.csv");
  WriteTextFile(path, "kept");

  // Another open file description holds an exclusive lock, as a viewer would.
  int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // ProbeExclusive reports false while another open file description holds the exclusive flock.
  EXPECT_FALSE(ProbeExclusive(W(path)));
  ::close(holder);

  // Once the holder is closed the lock is gone, and the same probe succeeds.
  EXPECT_TRUE(ProbeExclusive(W(path)));
  EXPECT_EQ(ReadBytes(path), "kept");  // probing never truncates
}

TEST(FilesProbe, AbsentFileIsCreatedEmpty) {
  TempDir dir;
  // A successful probe creates a missing file, empty. A folder, or a file whose folder is missing,
  // fails the probe.
  EXPECT_TRUE(ProbeExclusive(dir.WFile("Tables01.csv")));
  EXPECT_EQ(ReadBytes(dir.File("Tables01.csv")), "");
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_FALSE(ProbeExclusive(dir.WFile("folder")));
  EXPECT_FALSE(ProbeExclusive(dir.WFile("missing/Tables.csv")));
}

// ---- Writing -------------------------------------------------------------

class FilesWrite : public ::testing::Test {
 protected:
  // Only the files the test made; never a temporary left behind.
  void ExpectOnly(std::set<std::string> names) { EXPECT_EQ(NamesIn(dir.path()), names); }
  // Each test gets a fresh temporary folder through the fixture.
  TempDir dir;
};

TEST_F(FilesWrite, CreatesAndReplaces) {
  const std::string path = dir.File("out.csv");
  // The explicit length 11 keeps the embedded NUL, showing that content is written as bytes and
  // not as C text.
  ASSERT_EQ(WriteFileReplacing(W(path), std::string("first\0bytes", 11), false), com::S_OK);
  EXPECT_EQ(ReadBytes(path), std::string("first\0bytes", 11));
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // A newly created file gets 0666 less the umask.
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);

  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // overwrite true replaces the existing file, and the 0640 mode set just before must survive.
  ASSERT_EQ(WriteFileReplacing(W(path), "second", true), com::S_OK);
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(ModeOf(path), 0640u);  // the replaced file's permissions are kept

  // Empty content still replaces the file, leaving zero bytes.
  ASSERT_EQ(WriteFileReplacing(W(path), "", true), com::S_OK);
  EXPECT_EQ(ReadBytes(path), "");
  // Any temporary files used while writing must be gone after success.
  ExpectOnly({"out.csv"});
}

TEST_F(FilesWrite, RefusalsLeaveEverythingAsItWas) {
  WriteTextFile(dir.File("existing.csv"), "original");
  WriteTextFile(dir.File("readonly.csv"), "protected");
  ASSERT_EQ(::chmod(dir.File("readonly.csv").c_str(), 0444), 0);
  std::filesystem::create_directory(dir.File("folder"));
  using namespace com::win32;
  struct Case {
    std::u16string path;
    bool overwrite;
    com::HRESULT expected;
  } cases[] = {
      {dir.WFile("existing.csv"), false, com::HresultFromWin32(ERROR_FILE_EXISTS)},
      {dir.WFile("readonly.csv"), true, com::HresultFromWin32(ERROR_ACCESS_DENIED)},
      {dir.WFile("folder"), true, com::HresultFromWin32(ERROR_ACCESS_DENIED)},
      {dir.WFile("missing/new.csv"), true, com::HresultFromWin32(ERROR_PATH_NOT_FOUND)},
      {dir.WFile("missing/new.csv"), false, com::HresultFromWin32(ERROR_PATH_NOT_FOUND)},
      {u"", true, com::HresultFromWin32(ERROR_INVALID_PARAMETER)},
  };
  // Each refusal gives a Win32 error code wrapped in an HRESULT. The cases are an existing file
  // without overwrite, a read-only file, a folder, a missing parent folder with or without
  // overwrite, and an empty path.
  for (const Case& c : cases) EXPECT_EQ(WriteFileReplacing(c.path, "new", c.overwrite), c.expected) << com::Narrow(c.path);
  // No refusal may change existing contents or leave a temporary file behind.
  EXPECT_EQ(ReadBytes(dir.File("existing.csv")), "original");
  EXPECT_EQ(ReadBytes(dir.File("readonly.csv")), "protected");
  ExpectOnly({"existing.csv", "readonly.csv", "folder"});
}

TEST_F(FilesWrite, AFailedWriteKeepsTheOldFileWhole) {
  const std::string path = dir.File("report.csv");
  WriteTextFile(path, "the old report");
  // A file-size limit makes the write fail half-way, as a full disk would.
  struct Limit {
    Limit() {
      ::getrlimit(RLIMIT_FSIZE, &saved);
      // SIGXFSZ is ignored so that crossing the limit makes the write call fail instead of
      // terminating the test process.
      old_handler = ::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved;
      // 4096 bytes is far below the 1 MiB written below, so the write fails partway through.
      small.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The destructor restores the limit and the handler, and the Limit's scope ends before the
    // checks run.
    ~Limit() {
      ::setrlimit(RLIMIT_FSIZE, &saved);
      ::signal(SIGXFSZ, old_handler);
    }
    rlimit saved{};
    sighandler_t old_handler;
  };
  com::HRESULT hr;
  {
    Limit limit;
    // 1 << 20 is 1048576 bytes.
    hr = WriteFileReplacing(W(path), std::string(1 << 20, 'n'), true);
  }
  // A write cut short by the size limit is reported as ERROR_DISK_FULL.
  EXPECT_EQ(hr, com::HresultFromWin32(com::win32::ERROR_DISK_FULL));
  // The target keeps its old content, and no half-written temporary remains.
  EXPECT_EQ(ReadBytes(path), "the old report");
  ExpectOnly({"report.csv"});
}

TEST_F(FilesWrite, NamesNearTheLengthLimit) {
  // The temporary file must not need a longer name than the target.
  const std::string name = std::string(250, 'n') + ".csv";
  ASSERT_EQ(WriteFileReplacing(dir.WFile(name), "long", false), com::S_OK);
  EXPECT_EQ(ReadBytes(dir.File(name)), "long");
  // Replacing under that name also works, so the temporary's name fits within the same limit.
  ASSERT_EQ(WriteFileReplacing(dir.WFile(name), "longer", true), com::S_OK);
  EXPECT_EQ(ReadBytes(dir.File(name)), "longer");
  ExpectOnly({name});
  EXPECT_EQ(WriteFileReplacing(dir.WFile(std::string(300, 'x')), "x", true),
            com::HresultFromWin32(com::win32::ERROR_FILENAME_EXCED_RANGE));
}

TEST_F(FilesWrite, RelativePathsUseTheCurrentFolder) {
  InFolder in(dir.path());
  // A bare name is resolved against the folder set by InFolder.
  ASSERT_EQ(WriteFileReplacing(u"relative.csv", "r", false), com::S_OK);
  EXPECT_EQ(ReadBytes(dir.File("relative.csv")), "r");
  ExpectOnly({"relative.csv"});
}

TEST(FilesRead, ReadsWholeFilesAndRefusesOthers) {
  TempDir dir;
  std::string big(200000, '\0');
  // Since 7 is odd, i * 7 wraps through every byte value, zeros included, so a read that stops at
  // a NUL or alters bytes would fail the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteTextFile(dir.File("big.bin"), big);
  // Starting non-empty shows that ReadFile replaces the buffer rather than appending to it.
  std::string bytes = "stale";
  ASSERT_TRUE(ReadFile(dir.WFile("big.bin"), bytes));
  EXPECT_EQ(bytes, big);
  WriteTextFile(dir.File("empty"), "");
  ASSERT_TRUE(ReadFile(dir.WFile("empty"), bytes));
  // An empty file reads successfully as empty text.
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadFile(dir.WFile("missing"), bytes));
  EXPECT_FALSE(ReadFile(dir.wpath(), bytes));  // a folder
}

}  // namespace
}  // namespace tabulyx::fs
