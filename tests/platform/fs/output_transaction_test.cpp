// The files of one export, published together or not at all.
#include "platform/fs/output_transaction.h"

#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/fs/replacing_file.h"
#include "platform/fs/streamed_file.h"
#include "platform/interrupt/stop_request.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::fs {
namespace {

using testing::NamesIn;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteTextFile;

// Writes a whole file through ReplacingFile and returns the first failure among Open, Write and
// Commit, skipping later steps once one fails. links_others marks the file to be published after
// the others, and overwrite false makes it create-only.
com::HRESULT Write(const std::string& path, const std::string& bytes, bool links_others = false,
                   bool overwrite = true) {
  ReplacingFile file;
  com::HRESULT hr = file.Open(com::Widen(path), overwrite, false);
  if (links_others) file.PublishAfterOthers();
  if (com::Succeeded(hr)) hr = file.Write(bytes);
  if (com::Succeeded(hr)) hr = file.Commit();
  return hr;
}

class OutputTransactionTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

// While a transaction exists, a committed file is not yet in place: the old page keeps its
// content, and the new page does not exist. Publish puts both in place and leaves no staging files
// in the folder.
TEST_F(OutputTransactionTest, NothingIsInPlaceBeforePublishAndEverythingAfter) {
  WriteTextFile(dir_.File("old.htm"), "old page");
  OutputTransaction outputs;
  ASSERT_EQ(Write(dir_.File("old.htm"), "new page"), com::S_OK);
  ASSERT_EQ(Write(dir_.File("new.htm"), "another"), com::S_OK);
  EXPECT_EQ(ReadBytes(dir_.File("old.htm")), "old page");
  EXPECT_FALSE(Exists(com::Widen(dir_.File("new.htm"))));
  ASSERT_EQ(outputs.Publish(), com::S_OK);
  EXPECT_EQ(ReadBytes(dir_.File("old.htm")), "new page");
  EXPECT_EQ(ReadBytes(dir_.File("new.htm")), "another");
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"new.htm", "old.htm"}));
}

// Leaving the scope without Publish discards staged writes and removes what NoteCreated recorded.
// Files written into an existing folder never appear there, and callbacks given to AfterPublish do
// not run.
TEST_F(OutputTransactionTest, AnUnpublishedTransactionLeavesTheFolderAsItWas) {
  WriteTextFile(dir_.File("old.htm"), "old page");
  ::mkdir(dir_.File("existing_files").c_str(), 0755);
  {
    OutputTransaction outputs;
    ASSERT_EQ(Write(dir_.File("old.htm"), "new page"), com::S_OK);
    // A folder and an empty file made by the export, and a file in each.
    ::mkdir(dir_.File("report_files").c_str(), 0755);
    NoteCreated(com::Widen(dir_.File("report_files")));
    ASSERT_EQ(Write(dir_.File("report_files/T1.htm"), "page"), com::S_OK);
    ASSERT_EQ(Write(dir_.File("existing_files/T1.gif"), "picture"), com::S_OK);
    WriteTextFile(dir_.File("Tables.csv"), "");
    NoteCreated(com::Widen(dir_.File("Tables.csv")));
    outputs.AfterPublish([] { ADD_FAILURE() << "an unpublished export opened its output"; });
  }
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"existing_files", "old.htm"}));
  EXPECT_TRUE(NamesIn(dir_.File("existing_files")).empty());
  EXPECT_EQ(ReadBytes(dir_.File("old.htm")), "old page");
}

// When the transaction ends unpublished, a folder recorded by NoteCreated is kept if it holds
// files the transaction did not write.
TEST_F(OutputTransactionTest, AFolderTheExportMadeStaysWhenSomethingElseWasPutInIt) {
  {
    OutputTransaction outputs;
    ::mkdir(dir_.File("report_files").c_str(), 0755);
    NoteCreated(com::Widen(dir_.File("report_files")));
    WriteTextFile(dir_.File("report_files/users.txt"), "not ours");
  }
  EXPECT_EQ(ReadBytes(dir_.File("report_files/users.txt")), "not ours");
}

// The contents page is completed first but must not be in place before the
// pages it links: when one of those cannot be put in place, it never is.
TEST_F(OutputTransactionTest, PagesThatLinkOthersArePublishedLast) {
  WriteTextFile(dir_.File("report.htm"), "old contents");
  ::mkdir(dir_.File("report_files").c_str(), 0755);
  OutputTransaction outputs;
  ASSERT_EQ(Write(dir_.File("report.htm"), "new contents", true), com::S_OK);
  ASSERT_EQ(Write(dir_.File("report_files/T1.htm"), "table"), com::S_OK);
  // Removing the folder makes T1.htm impossible to put in place, so Publish fails, and report.htm
  // keeps its old contents.
  std::filesystem::remove_all(dir_.File("report_files"));
  EXPECT_TRUE(com::Failed(outputs.Publish()));
  EXPECT_EQ(ReadBytes(dir_.File("report.htm")), "old contents");
}

TEST_F(OutputTransactionTest, ACreateOnlyFileKeepsWhatAppearedMeanwhile) {
  OutputTransaction outputs;
  // This file is create-only. The user's file appears before Publish, which keeps it and still
  // reports success.
  ASSERT_EQ(Write(dir_.File("logo.png"), "ours", false, false), com::S_OK);
  WriteTextFile(dir_.File("logo.png"), "the user's");
  ASSERT_EQ(outputs.Publish(), com::S_OK);
  EXPECT_EQ(ReadBytes(dir_.File("logo.png")), "the user's");
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"logo.png"}));
}

TEST_F(OutputTransactionTest, AFailedPublishRemovesWhatItCreatedAndNamesTheFile) {
  OutputTransaction outputs;
  ::mkdir(dir_.File("sub").c_str(), 0755);
  ASSERT_EQ(Write(dir_.File("first.htm"), "first"), com::S_OK);
  ASSERT_EQ(Write(dir_.File("sub/second.htm"), "second"), com::S_OK);
  ASSERT_EQ(Write(dir_.File("main.htm"), "main", true), com::S_OK);
  // The folder of the second file goes before it can be put in place.
  std::filesystem::remove_all(dir_.File("sub"));
  std::string failed;
  EXPECT_TRUE(com::Failed(outputs.Publish(&failed)));
  // Publish names the failing file through its optional argument.
  EXPECT_EQ(failed, dir_.File("sub/second.htm"));
  // Nothing the transaction created remains, first.htm and main.htm included.
  EXPECT_TRUE(NamesIn(dir_.path()).empty());
}

TEST_F(OutputTransactionTest, ANestedTransactionLeavesItsFilesToTheOuterOne) {
  OutputTransaction outer;
  {
    OutputTransaction inner;
    ASSERT_EQ(Write(dir_.File("page.htm"), "page"), com::S_OK);
    // The inner Publish succeeds but places nothing; the files stay staged until the outer
    // transaction publishes.
    EXPECT_EQ(inner.Publish(), com::S_OK);
  }
  EXPECT_FALSE(Exists(com::Widen(dir_.File("page.htm"))));
  ASSERT_EQ(outer.Publish(), com::S_OK);
  EXPECT_EQ(ReadBytes(dir_.File("page.htm")), "page");
}

TEST_F(OutputTransactionTest, WithoutATransactionFilesArePutInPlaceAtOnce) {
  // With no transaction alive, Commit puts the file in place itself.
  ASSERT_EQ(Write(dir_.File("page.htm"), "page"), com::S_OK);
  EXPECT_EQ(ReadBytes(dir_.File("page.htm")), "page");
}

TEST_F(OutputTransactionTest, AStreamedFileIsStagedLikeAnyOther) {
  // More than three pieces, so the content is written in several pieces before Commit.
  std::string big(3 * StreamedFile::kPieceSize + 123, 'x');
  {
    OutputTransaction outputs;
    StreamedFile file;
    ASSERT_EQ(file.Open(com::Widen(dir_.File("big.htm")), true), com::S_OK);
    ASSERT_EQ(file.Write(big), com::S_OK);
    ASSERT_EQ(file.Commit(), com::S_OK);
    EXPECT_FALSE(Exists(com::Widen(dir_.File("big.htm"))));
  }
  // Dropped unpublished, the streamed file leaves nothing behind, just like a ReplacingFile.
  EXPECT_TRUE(NamesIn(dir_.path()).empty());
}

// A stop request (a signal) makes every further write fail, so work that
// writes stops at once and leaves nothing behind.
TEST_F(OutputTransactionTest, WritesFailOnceAStopIsRequested) {
  WriteTextFile(dir_.File("old.htm"), "old page");
  {
    OutputTransaction outputs;
    ReplacingFile file;
    ASSERT_EQ(file.Open(com::Widen(dir_.File("old.htm")), true), com::S_OK);
    ASSERT_EQ(file.Write("half"), com::S_OK);
    // From here on, Write and Commit return E_ABORT.
    interrupt::RequestStop(SIGINT);
    EXPECT_EQ(file.Write(" and the rest"), com::E_ABORT);
    EXPECT_EQ(file.Commit(), com::E_ABORT);
    // Cleared inside the scope so that later tests run without the stop in effect.
    interrupt::ClearStopRequest();
  }
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"old.htm"}));
  // The partial write never reached the old page.
  EXPECT_EQ(ReadBytes(dir_.File("old.htm")), "old page");
}

}  // namespace
}  // namespace tabulyx::fs
