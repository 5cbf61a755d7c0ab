// What the user finds after an export to a destination that cannot take the
// file: a disk that is read-only or full, a file another program holds, a
// path through a file. Every case must fail with the exporter's numbered
// message and leave the folder as it was: an existing file untouched, no
// temporary file beside it.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/scoped_tmpfs_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {
namespace {

const std::string kPrevious = "the previous export, to be kept";

// A report large enough that none of the three outputs fits in a few KB.
std::string LargeReport() {
  std::string tables;
  for (int t = 1; t <= 20; ++t) tables += Table("T" + std::to_string(t), 30, 12);
  return Report(tables);
}

class DestinationFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_ = work_.File("report.xml");
    WriteTextFile(report_, LargeReport());
    ::mkdir(out_dir_.c_str(), 0755);
  }

  std::string Output(const Format& format) const { return out_dir_ + "/out" + format.extension; }

  ToolOutcome Export(const Format& format, long file_size_limit = -1) {
    ToolRun run{.args = ExportArgs(format.name, report_, Output(format), TablesOnly(format)),
                .registry = work_.File("registry.reg"),
                .file_size_limit = file_size_limit};
    return RunTool(run);
  }

  // The export failed with `message`, and the folder is as it was before.
  void ExpectRefusedCleanly(const ToolOutcome& outcome, const std::string& message,
                            const std::vector<std::string>& before) {
    EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
    EXPECT_NE(outcome.output.find(message), std::string::npos) << "expected \"" << message << "\"\n"
                                                               << Describe(outcome);
    EXPECT_EQ(Listing(out_dir_), before) << Describe(outcome);
  }

  // The tool runs with the Chinese messages pinned here.
  ScopedUserLanguage chinese_{kChinese};
  TempDir work_;
  std::string report_;
  std::string out_dir_ = work_.File("out");
};

TEST_F(DestinationFaultsTest, ReadOnlyDiskKeepsTheExistingFileAndTakesNoNewOne) {
  ScopedTmpfs disk(out_dir_, 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  for (const Format& format : kFormats) WriteTextFile(Output(format), kPrevious);
  if (!disk.MakeReadOnly()) GTEST_SKIP() << disk.why_not();
  const std::vector<std::string> before = Listing(out_dir_);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    ExpectRefusedCleanly(Export(format), "已存在并且不能被覆盖", before);
    EXPECT_EQ(ReadBytes(Output(format)), kPrevious);
  }
  // A name that does not exist yet cannot be created either.
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    ToolRun run{.args = ExportArgs(format.name, report_, out_dir_ + "/new" + format.extension,
                                   TablesOnly(format)),
                .registry = work_.File("registry.reg")};
    const ToolOutcome outcome = RunTool(run);
    ExpectRefusedCleanly(outcome, "Access is denied", before);
    // The Word export writes its template beside the document first.
    const std::string first = format.name == std::string("docx") ? "WordTemplate.dotx" : "new" + std::string(format.extension);
    EXPECT_NE(outcome.output.find(first), std::string::npos) << Describe(outcome);
  }
}

// A full disk: a tmpfs of a few KB when mounting is permitted, else a file
// size limit, which makes writes fail the same way (EFBIG instead of ENOSPC).
TEST_F(DestinationFaultsTest, FullDiskKeepsTheExistingFileAndLeavesNoPartialOne) {
  for (const Format& format : kFormats) WriteTextFile(Output(format), kPrevious);
  const std::vector<std::string> before = Listing(out_dir_);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const ToolOutcome outcome = Export(format, /*file_size_limit=*/16 * 1024);
    ExpectRefusedCleanly(outcome, "not enough space on the disk", before);
    EXPECT_EQ(ReadBytes(Output(format)), kPrevious);
  }
  ScopedTmpfs disk(out_dir_, 32 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  for (const Format& format : kFormats) WriteTextFile(Output(format), kPrevious);
  const std::vector<std::string> on_tmpfs = Listing(out_dir_);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(std::string(format.name) + " on a full tmpfs");
    ExpectRefusedCleanly(Export(format), "not enough space on the disk", on_tmpfs);
    EXPECT_EQ(ReadBytes(Output(format)), kPrevious);
  }
}

// The Excel export replaces a file only when it can open it exclusively: a
// workbook held by another program is refused.
TEST_F(DestinationFaultsTest, WorkbookHeldByAnotherProgramIsNotReplaced) {
  const Format& xlsx = kFormats[2];
  WriteTextFile(Output(xlsx), kPrevious);
  const int holder = ::open(Output(xlsx).c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_SH), 0);
  const std::vector<std::string> before = Listing(out_dir_);
  ExpectRefusedCleanly(Export(xlsx), "文件 out.xlsx 已存在并且不能被覆盖", before);
  ::close(holder);
  EXPECT_EQ(ReadBytes(Output(xlsx)), kPrevious);
}

TEST_F(DestinationFaultsTest, PathThroughAFileIsAMissingFolder) {
  WriteTextFile(out_dir_ + "/plain.txt", kPrevious);
  const std::vector<std::string> before = Listing(out_dir_);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    ToolRun run{.args = ExportArgs(format.name, report_, out_dir_ + "/plain.txt/out" + format.extension),
                .registry = work_.File("registry.reg")};
    ExpectRefusedCleanly(RunTool(run), "plain.txt 不存在或不可访问", before);
  }
  EXPECT_EQ(ReadBytes(out_dir_ + "/plain.txt"), kPrevious);
}

}  // namespace
}  // namespace tabulyx::testing
