// The shared export flow: settings put and get, destination resolution with
// its questions and refusals, and the hand-over to the render step.
#include "framework/export/export_object.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

using testing::TempDir;

// Records the render calls instead of rendering.
class RecordingExport : public CExport {
 public:
  // Uses the test module's information, so the flow runs without a real deliverable.
  RecordingExport() : CExport(testing::TestModuleInfo()) {}
  int renders = 0;
  std::u16string rendered_destination;

 protected:
  // Counts the hand-overs and records Destination as it stands at render time, after the flow has
  // resolved it.
  com::HRESULT Render(const com::Variant&, com::Variant*) override {
    ++renders;
    properties().GetString(u"Destination", &rendered_destination);
    return com::S_OK;
  }
};

// Builds the settings XML: type 8 is a string and type 11 a boolean, written -1 for true and 0 for
// false. The destination is in CDATA so any path characters pass through as they are.
std::u16string Settings(const std::u16string& destination, bool interactive = false, bool overwrite = false,
                        bool help = false) {
  auto flag = [](bool b) { return b ? u"-1" : u"0"; };
  return u"<properties>"
         u"<property><name>Destination</name><type>8</type><value><![CDATA[" + destination + u"]]></value></property>"
         u"<property><name>Interactive</name><type>11</type><value>" + flag(interactive) + u"</value></property>"
         u"<property><name>OverwriteOutput</name><type>11</type><value>" + flag(overwrite) + u"</value></property>"
         u"<property><name>ShowHelp</name><type>11</type><value>" + flag(help) + u"</value></property>"
         u"</properties>";
}

// The description of the thread's last error info, or an empty string when none is set.
std::string LastError() {
  auto info = com::GetErrorInfo();
  return info ? com::Narrow(info->description) : std::string();
}

class ExportFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { exporter_.SetMessageBoxes(&boxes_); }
  std::u16string Destination() {
    std::u16string value;
    exporter_.properties().GetString(u"Destination", &value);
    return value;
  }
  // The result is preset to I4(5), so the check that it comes back empty shows Export clears it on
  // every outcome.
  com::HRESULT Run() {
    com::Variant result = com::Variant::I4(5);
    com::HRESULT hr = exporter_.Export(u"<Document/>", &result);
    EXPECT_TRUE(result.IsEmpty());
    return hr;
  }

  TempDir dir_;
  ui::ScriptedMessageBoxes boxes_;
  RecordingExport exporter_;
};

// A destination without an extension gets ".csv", both in the stored setting and in what Render
// sees.
TEST_F(ExportFlowTest, DestinationWithoutExtensionGetsTheDeliverablesExtension) {
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("report"))), com::S_OK);
  EXPECT_EQ(Run(), com::S_OK);
  EXPECT_EQ(exporter_.renders, 1);
  EXPECT_EQ(exporter_.rendered_destination, dir_.WFile("report.csv"));
  EXPECT_EQ(Destination(), dir_.WFile("report.csv"));
}

TEST_F(ExportFlowTest, RelativeDestinationBecomesAbsoluteOnPut) {
  auto cwd = std::filesystem::current_path();
  // Relative paths resolve against the current directory at Put time; it is restored straight
  // after the Put. "sub/../x.csv" normalises to x.csv even though sub does not exist.
  std::filesystem::current_path(dir_.path());
  EXPECT_EQ(exporter_.PutPropertiesXml(Settings(u"sub/../x.csv")), com::S_OK);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(Destination(), dir_.WFile("x.csv"));
}

TEST_F(ExportFlowTest, DestinationThatCannotBeMadeAbsoluteFallsBackToEmpty) {
  // A 301-character absolute path that cannot be made absolute, so the Put fails.
  std::u16string too_long = u"/" + std::u16string(300, u'a');
  EXPECT_EQ(exporter_.PutPropertiesXml(Settings(too_long)), com::E_FAIL);
  EXPECT_EQ(LastError(), "path " + com::Narrow(too_long) + " invalid");
  EXPECT_EQ(Destination(), u"");
  // Not interactive, so the failure is reported through the error info only and no message box is
  // shown.
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ExportFlowTest, SilentExportRefusesAnExistingFileWithoutOverwrite) {
  testing::WriteTextFile(dir_.File("old.csv"), "keep me");
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("old.csv"))), com::S_OK);
  EXPECT_EQ(Run(), com::E_FAIL);
  EXPECT_EQ(LastError(), "file old.csv exists");
  EXPECT_EQ(exporter_.renders, 0);
  // The refusal happens before Render, so the existing file keeps its content.
  EXPECT_EQ(testing::ReadBytes(dir_.File("old.csv")), "keep me");
}

TEST_F(ExportFlowTest, SilentExportWithOverwriteReportsAnUnreplaceableFile) {
  std::filesystem::create_directory(dir_.File("taken.csv"));  // a folder cannot be replaced by a file
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("taken.csv"), false, true)), com::S_OK);
  EXPECT_EQ(Run(), com::E_FAIL);
  EXPECT_EQ(LastError(), "file taken.csv exists and cannot be overwritten");
  EXPECT_EQ(exporter_.renders, 0);
}

TEST_F(ExportFlowTest, SilentExportWithOverwriteProceeds) {
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("old.csv"), false, true)), com::S_OK);
  EXPECT_EQ(Run(), com::S_OK);
  EXPECT_EQ(exporter_.renders, 1);
}

TEST_F(ExportFlowTest, InteractiveReplaceQuestionDeclinedEndsWithSuccessAndNoOutput) {
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("old.csv"), true)), com::S_OK);
  // Declining the replace question ends with S_OK, no render, and no error.
  boxes_.QueueAnswer(ui::IDNO);
  EXPECT_EQ(Run(), com::S_OK);
  EXPECT_EQ(exporter_.renders, 0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, u"file old.csv exists, replace?");
  EXPECT_EQ(boxes_.shown()[0].caption, u"Test caption");
  EXPECT_EQ(boxes_.shown()[0].type, ui::MB_YESNO | ui::MB_ICONQUESTION);
}

TEST_F(ExportFlowTest, InteractiveReplaceQuestionAcceptedRenders) {
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("old.csv"), true)), com::S_OK);
  boxes_.QueueAnswer(ui::IDYES);
  EXPECT_EQ(Run(), com::S_OK);
  EXPECT_EQ(exporter_.renders, 1);
}

// Interactive mode shows the missing-folder message in one box and also sets the same text as the
// error info.
TEST_F(ExportFlowTest, InteractiveMissingFolderShowsOneBoxAndFails) {
  std::u16string folder = dir_.WFile("nowhere");
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(folder + u"/x.csv", true)), com::S_OK);
  EXPECT_EQ(Run(), com::E_FAIL);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, u"folder " + folder + u" missing");
  EXPECT_EQ(boxes_.shown()[0].type, ui::MB_OK | ui::MB_ICONEXCLAMATION);
  EXPECT_EQ(LastError(), "folder " + com::Narrow(folder) + " missing");
}

// ShowHelp appends "\n\npress Help" to the message and adds the Help button.
TEST_F(ExportFlowTest, HelpLineAndButtonWhenShowHelpIsOn) {
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings(dir_.WFile("nowhere/x.csv"), true, false, true)), com::S_OK);
  Run();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, u"folder " + dir_.WFile("nowhere") + u" missing\n\npress Help");
  EXPECT_TRUE(boxes_.shown()[0].type & ui::MB_HELP);
}

// Holds an exclusive lock on a file as a viewer would.
class HeldFile {
 public:
  // Creates the file if needed and takes an exclusive flock on it. Closing the descriptor in the
  // destructor releases the lock.
  explicit HeldFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldFile() { ::close(fd_); }

 private:
  int fd_;
};

class TemporaryDestinationTest : public ExportFlowTest {
 protected:
  // Points TMPDIR at the test folder so an empty destination resolves there. had_ tells an unset
  // variable from an empty one, so TearDown restores exactly what was there.
  void SetUp() override {
    ExportFlowTest::SetUp();
    const char* old = ::getenv("TMPDIR");
    saved_ = old ? old : "";
    had_ = old != nullptr;
    ::setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (had_) ::setenv("TMPDIR", saved_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(TemporaryDestinationTest, EmptyDestinationTakesTheFirstFreeNumberedName) {
  EXPECT_EQ(Run(), com::S_OK);
  EXPECT_EQ(Destination(), dir_.WFile("Tables.csv"));
  {
    HeldFile first(dir_.File("Tables.csv"));
    // Each run stores its resolved name, so the destination is emptied again to make the flow pick
    // a new name.
    exporter_.properties().SetString(u"Destination", u"");
    EXPECT_EQ(Run(), com::S_OK);
    // With Tables.csv held, the next free name takes the two-digit number 01, then 02 while
    // Tables01.csv is held too.
    EXPECT_EQ(Destination(), dir_.WFile("Tables01.csv"));
    HeldFile second(dir_.File("Tables01.csv"));
    exporter_.properties().SetString(u"Destination", u"");
    EXPECT_EQ(Run(), com::S_OK);
    EXPECT_EQ(Destination(), dir_.WFile("Tables02.csv"));
  }
  // All three runs reached Render.
  EXPECT_EQ(exporter_.renders, 3);
}

// A temporary folder that does not exist fails before Render and names the folder in the error.
TEST_F(TemporaryDestinationTest, MissingTemporaryFolderFails) {
  ::setenv("TMPDIR", dir_.File("gone").c_str(), 1);
  EXPECT_EQ(Run(), com::E_FAIL);
  EXPECT_EQ(LastError(), "folder " + dir_.File("gone") + " missing");
  EXPECT_EQ(exporter_.renders, 0);
}

}  // namespace
}  // namespace tabulyx::framework
