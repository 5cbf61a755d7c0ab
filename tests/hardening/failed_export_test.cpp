// A failed export never costs the user a file: a report that cannot be read,
// or one cut off half-way, leaves the destination and everything beside it
// exactly as it was, and a new destination is not even begun. Without a
// destination every exporter writes a free name in the temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <map>
#include <string>
#include <vector>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

// The outputs a user keeps: each exporter, and the HTML layouts that write
// several files.
struct Output {
  const char* label;
  Format format;
  std::vector<std::string> settings;
};

const std::vector<Output>& Outputs() {
  static const std::vector<Output> outputs = {
      {"text", kFormats[0], {}},
      {"html single document", kFormats[1], {"--set", "LayoutStyle=Single Document"}},
      {"html contents", kFormats[1], {"--set", "LayoutStyle=Table of Contents", "--set", "DisplayOption=Table Only"}},
      {"html frames", kFormats[1], {"--set", "LayoutStyle=Frame Table of Contents", "--set", "DisplayOption=Table Only"}},
      {"excel", kFormats[2], {}},
      {"word", kFormats[3], {"--set", "DisplayOption=Table and Chart"}},
      {"powerpoint", kFormats[4], {"--set", "DisplayOption=Table and Chart"}},
  };
  return outputs;
}

std::string Tables(int count) {
  std::string tables;
  for (int t = 1; t <= count; ++t) tables += Table("T" + std::to_string(t), 6, 4);
  return tables;
}

class FailedExportTest : public ::testing::Test {
 protected:
  void SetUp() override { ::mkdir(out_dir_.c_str(), 0755); }

  std::string Destination(const Output& output) const { return out_dir_ + "/report" + output.format.extension; }

  ToolOutcome Export(const Output& output, const std::string& report, bool with_destination = true,
                     std::vector<std::pair<std::string, std::string>> environment = {}) {
    std::vector<std::string> args = {"export", "--format", output.format.name, "--tables", report, "-q"};
    if (with_destination) args.insert(args.end(), {"-o", Destination(output), "--overwrite"});
    args.insert(args.end(), output.settings.begin(), output.settings.end());
    return RunTool(ToolRun{.args = args, .environment = environment, .registry = work_.File("registry.reg")});
  }

  std::string Report(const std::string& name, const std::string& text) {
    WriteTextFile(work_.File(name), text);
    return work_.File(name);
  }

  TempDir work_;
  std::string out_dir_ = work_.File("out");
};

TEST_F(FailedExportTest, AnUnreadableReportLeavesEveryFileAsItWas) {
  const std::string good = Report("good.xml", testing::Report(Tables(6)));
  const std::string full = testing::Report(Tables(40));
  const std::vector<std::pair<std::string, std::string>> bad_reports = {
      {"not XML", "this is not a report"},
      {"cut off half-way", full.substr(0, full.size() / 2)},
      {"root never closed", full.substr(0, full.rfind("</Document>"))},
  };
  for (const Output& output : Outputs()) {
    SCOPED_TRACE(output.label);
    ASSERT_EQ(Export(output, good).exit_code, 0);
    const auto before = Tree(out_dir_);
    for (const auto& [what, text] : bad_reports) {
      SCOPED_TRACE(what);
      const ToolOutcome outcome = Export(output, Report("bad.xml", text));
      EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
      // The report is named, with what is wrong with it.
      EXPECT_NE(outcome.output.find(work_.File("bad.xml") + ": "), std::string::npos) << Describe(outcome);
      EXPECT_TRUE(Tree(out_dir_) == before) << Describe(outcome);
    }
  }
}

TEST_F(FailedExportTest, ANewDestinationIsNotBegunForAReportThatCannotBeRead) {
  const std::string bad = Report("bad.xml", "<Document><Tables>" + Tables(10));
  for (const Output& output : Outputs()) {
    SCOPED_TRACE(output.label);
    const ToolOutcome outcome = Export(output, bad);
    EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
    EXPECT_TRUE(Listing(out_dir_).empty()) << Describe(outcome);
  }
}

// Nobody can look at a document that was not saved: without -o every
// exporter saves into the temporary folder and says where; a failed export
// leaves nothing there.
TEST_F(FailedExportTest, WithoutADestinationTheOutputGoesToTheTemporaryFolder) {
  const std::string good = Report("good.xml", testing::Report(Tables(3)));
  const std::string bad = Report("bad.xml", "<Document>");
  const std::vector<std::pair<std::string, std::string>> environment = {{"TMPDIR", out_dir_}};
  for (const Output& output : Outputs()) {
    SCOPED_TRACE(output.label);
    const ToolOutcome failed = Export(output, bad, false, environment);
    EXPECT_EQ(failed.exit_code, 1) << Describe(failed);
    EXPECT_TRUE(Listing(out_dir_).empty()) << Describe(failed);
  }
  for (const Output& output : {Outputs()[0], Outputs()[4], Outputs()[5], Outputs()[6]}) {
    SCOPED_TRACE(output.label);
    const ToolOutcome outcome = Export(output, good, false, environment);
    ASSERT_EQ(outcome.exit_code, 0) << Describe(outcome);
    const std::string printed = outcome.output.substr(0, outcome.output.find('\n'));
    EXPECT_EQ(printed.rfind(out_dir_ + "/Tables", 0), 0u) << Describe(outcome);
    EXPECT_GT(ReadBytes(printed).size(), 100u) << printed;
  }
  EXPECT_EQ(Listing(out_dir_), (std::vector<std::string>{"Tables.csv", "Tables.docx", "Tables.pptx", "Tables.xlsx"}));
}

// The output is opened for the user once it is in place, and a failed
// export opens nothing (a stand-in xdg-open notes what it was asked to open,
// and whether it was there).
TEST_F(FailedExportTest, TheOutputIsOpenedOnlyOnceItIsInPlace) {
  const std::string bin = work_.File("bin");
  ::mkdir(bin.c_str(), 0755);
  const std::string opened = work_.File("opened.txt");
  WriteTextFile(bin + "/xdg-open", "#!/bin/sh\nif [ -f \"$1\" ]; then echo \"$1\" >> '" + opened +
                                       "'; else echo \"missing $1\" >> '" + opened + "'; fi\n");
  ::chmod((bin + "/xdg-open").c_str(), 0755);
  const std::vector<std::pair<std::string, std::string>> environment = {
      {"PATH", bin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}};
  const std::string good = Report("good.xml", testing::Report(Tables(3)));
  const std::string bad = Report("bad.xml", "<Document>");
  auto wait_for = [&](size_t lines) {
    for (int i = 0; i < 200; ++i) {
      const std::string text = ReadBytes(opened);
      if (text != "<missing>" && static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
      ::usleep(10000);
    }
    return ReadBytes(opened);
  };
  for (const Output& output : {Outputs()[0], Outputs()[2], Outputs()[4], Outputs()[5]}) {
    SCOPED_TRACE(output.label);
    Output launching = output;
    launching.settings.insert(launching.settings.end(), {"--set", "LaunchApplication=-1"});
    EXPECT_EQ(Export(launching, bad, true, environment).exit_code, 1);
    ASSERT_EQ(Export(launching, good, true, environment).exit_code, 0);
  }
  // The viewers start on their own: in any order.
  std::vector<std::string> lines;
  const std::string text = wait_for(4);
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected = {Destination(Outputs()[0]), Destination(Outputs()[2]), Destination(Outputs()[4]),
                                       Destination(Outputs()[5])};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected) << text;
}

}  // namespace
}  // namespace tabulyx::testing
