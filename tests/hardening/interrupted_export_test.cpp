// Ctrl-C, SIGTERM or SIGHUP in the middle of a large export: the tool stops
// at its next safe point, says "interrupted", exits with 128 + the signal
// and leaves the destination folder exactly as it was: no temporary file,
// no half-written page, no new picture, an existing report untouched. A
// signal that comes too late finds the export complete, which is as good.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

std::string Tables(int count, int side, int top) {
  std::string tables;
  for (int t = 1; t <= count; ++t) tables += Table("T" + std::to_string(t), side, top);
  return tables;
}

// When, seen from outside, the signal is sent.
enum class Moment {
  kAtOnce,          // as soon as the tool runs
  kWhileWriting,    // once `files` new files show in the folder (staged or not)
  kAtTable,         // once the tool reports writing table `files` (work that shows nothing until it saves)
};

struct Case {
  const char* label;
  Format format;
  std::vector<std::string> settings;
  Moment moment;
  int files;  // for kWhileWriting: new files; for kAtTable: the table
  int signal;
  bool must_interrupt;  // the moment leaves the export plenty left to do
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class InterruptedExportTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    work_ = new TempDir;
    WriteTextFile(work_->File("small.xml"), Report(Tables(5, 6, 4)));
    WriteTextFile(work_->File("large.xml"), Report(Tables(400, 20, 8)));
  }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }

  static TempDir* work_;
};

TempDir* InterruptedExportTest::work_ = nullptr;

// How many names in the tree were not there before: staged pages, pictures,
// the temporary workbook, and pages put in place (a fault).
int NewFiles(const std::string& folder, const std::map<std::string, std::string>& before) {
  int count = 0;
  for (const auto& [path, bytes] : Tree(folder)) count += before.count(path) == 0;
  return count;
}

TEST_P(InterruptedExportTest, LeavesTheFolderAsItWasOrTheExportComplete) {
  const Case& c = GetParam();
  const std::string out_dir = work_->File(std::string("out-") + c.label);
  ::mkdir(out_dir.c_str(), 0755);
  const std::string destination = out_dir + "/report" + c.format.extension;
  auto args = [&](const std::string& report) {
    std::vector<std::string> a = {"export", "--format", c.format.name, "--tables", report, "-o", destination,
                                  "--overwrite", "--progress"};
    a.insert(a.end(), c.settings.begin(), c.settings.end());
    return a;
  };
  // The user's earlier report, to be kept.
  const ToolOutcome earlier = RunTool(ToolRun{.args = args(work_->File("small.xml")), .registry = work_->File("r.reg")});
  ASSERT_EQ(earlier.exit_code, 0) << Describe(earlier);
  const auto before = Tree(out_dir);

  bool sent = false;
  const ToolOutcome outcome = RunTool(ToolRun{
      .args = args(work_->File("large.xml")),
      .registry = work_->File("r.reg"),
      .timeout_seconds = 120,
      .while_running = [&](int pid, const std::string& output) {
        if (c.moment == Moment::kWhileWriting && NewFiles(out_dir, before) < c.files) return true;
        if (c.moment == Moment::kAtTable &&
            output.find("Writing table " + std::to_string(c.files) + " of ") == std::string::npos)
          return true;
        ::kill(pid, c.signal);
        sent = true;
        return false;
      }});
  ASSERT_FALSE(outcome.timed_out) << Describe(outcome);
  const auto after = Tree(out_dir);
  // Too late to stop: the new report is there, whole, and nothing else. A
  // signal that came once the export was over may still end the process.
  const bool finished = ReadBytes(destination) != before.at("report" + std::string(c.format.extension));
  if (outcome.exit_code == 0 || (outcome.signal == c.signal && finished)) {
    EXPECT_FALSE(c.must_interrupt) << "the export was not interrupted: " << Describe(outcome);
    EXPECT_TRUE(finished) << Describe(outcome);
    for (const auto& [path, bytes] : after)
      EXPECT_NE(std::filesystem::path(path).filename().string().front(), '.') << "left behind: " << path;
    return;
  }
  ASSERT_TRUE(sent);
  if (outcome.signal == c.signal) {
    // Sent before the tool took over the signal: it had written nothing.
    EXPECT_EQ(c.moment, Moment::kAtOnce) << Describe(outcome);
  } else {
    EXPECT_EQ(outcome.exit_code, 128 + c.signal) << Describe(outcome);
    EXPECT_NE(outcome.output.find("interrupted"), std::string::npos) << Describe(outcome);
  }
  EXPECT_TRUE(after == before) << Describe(outcome) << "\n" << after.size() << " entries now, " << before.size()
                               << " before";
}

const Format& Text() { return kFormats[0]; }
const Format& Html() { return kFormats[1]; }
const Format& Excel() { return kFormats[2]; }
const Format& Word() { return kFormats[3]; }
const Format& PowerPoint() { return kFormats[4]; }

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, InterruptedExportTest,
    ::testing::Values(
        Case{"text_at_once", Text(), {}, Moment::kAtOnce, 0, SIGINT, false},
        Case{"text_at_a_table", Text(), {}, Moment::kAtTable, 100, SIGHUP, true},
        Case{"text_while_writing", Text(), {}, Moment::kWhileWriting, 1, SIGTERM, false},
        Case{"html_single_at_once", Html(), {}, Moment::kAtOnce, 0, SIGHUP, false},
        // Charts drawn one by one: pictures come early and slowly.
        Case{"html_single_while_drawing_charts", Html(), {}, Moment::kWhileWriting, 6, SIGINT, true},
        // The contents page is done first; many table pages after it.
        Case{"html_contents_while_writing_pages", Html(),
             {"--set", "LayoutStyle=Table of Contents", "--set", "DisplayOption=Table Only"}, Moment::kWhileWriting, 40,
             SIGTERM, false},
        Case{"html_frames_while_drawing_charts", Html(),
             {"--set", "LayoutStyle=Frame Table of Contents", "--set", "DisplayOption=Chart Only"},
             Moment::kWhileWriting, 12, SIGHUP, true},
        Case{"excel_at_once", Excel(), {"--set", "DisplayCharts=0"}, Moment::kAtOnce, 0, SIGTERM, false},
        // The temporary workbook shows when saving begins.
        Case{"excel_while_saving", Excel(), {"--set", "DisplayCharts=0"}, Moment::kWhileWriting, 1, SIGINT, false},
        Case{"excel_while_drawing_charts", Excel(), {}, Moment::kAtTable, 40, SIGHUP, true},
        Case{"word_at_once", Word(), {}, Moment::kAtOnce, 0, SIGINT, false},
        // The document shows when saving begins (the template is there already).
        Case{"word_while_saving", Word(), {}, Moment::kWhileWriting, 1, SIGTERM, false},
        Case{"word_while_making_charts", Word(), {"--set", "DisplayOption=Chart and Table"}, Moment::kAtTable, 40,
             SIGHUP, true},
        Case{"powerpoint_at_once", PowerPoint(), {"--set", "DisplayOption=Table Only"}, Moment::kAtOnce, 0, SIGINT,
             false},
        // Slides are made in memory; the file shows when saving begins.
        Case{"powerpoint_while_making_slides", PowerPoint(), {"--set", "DisplayOption=Table and Chart"},
             Moment::kAtTable, 40, SIGTERM, true},
        Case{"powerpoint_while_saving", PowerPoint(), {"--set", "DisplayOption=Table Only"}, Moment::kWhileWriting, 1,
             SIGHUP, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tabulyx::testing
