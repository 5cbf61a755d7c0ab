// Exports on a machine that is not as it should be, or with settings that
// point at the wrong thing: no fonts at all, a chart template that is
// corrupt or a zip bomb, a style sheet that is a folder, a registry file
// that cannot be read. Each export ends normally, written or refused with
// its message, and leaves no partial output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/output_reading_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/hardening/zip_bomb_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {
namespace {

class EnvironmentFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTextFile(work_.File("report.xml"), Report(Table("T1", 3, 2) + Table("T2", 2, 3)));
    ::mkdir(out_dir_.c_str(), 0755);
  }
  ToolOutcome Export(const char* format, const std::string& extension, std::vector<std::string> more,
                     std::vector<std::pair<std::string, std::string>> environment = {}) {
    ToolRun run{.args = ExportArgs(format, work_.File("report.xml"), out_dir_ + "/out" + extension, more),
                .environment = environment,
                .registry = work_.File("registry.reg"),
                .memory_limit = 2L << 30,
                .timeout_seconds = 60};
    return RunTool(run);
  }
  // Refused with `message`, and nothing was left in the output folder.
  void ExpectRefused(const ToolOutcome& outcome, const std::string& message) {
    EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
    EXPECT_NE(outcome.output.find(message), std::string::npos) << "expected \"" << message << "\"\n"
                                                               << Describe(outcome);
    EXPECT_EQ(Listing(out_dir_), std::vector<std::string>{}) << Describe(outcome);
  }

  // The tool runs with the Chinese messages pinned here.
  ScopedUserLanguage chinese_{kChinese};
  TempDir work_;
  std::string out_dir_ = work_.File("out");
};

// Without a single font the charts and the column widths still come out:
// measured and drawn with whatever fallback there is, never a crash.
TEST_F(EnvironmentFaultsTest, NoFontsAtAllStillExports) {
  WriteTextFile(work_.File("fonts.conf"), "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
  const std::vector<std::pair<std::string, std::string>> no_fonts = {
      {"FONTCONFIG_FILE", work_.File("fonts.conf")}, {"XDG_CACHE_HOME", work_.File("cache")}};
  const ToolOutcome html = Export("html", ".htm", {}, no_fonts);
  EXPECT_EQ(html.exit_code, 0) << Describe(html);
  EXPECT_EQ(MalformedOutput(out_dir_ + "/out.htm"), "");
  const ToolOutcome xlsx = Export("xlsx", ".xlsx", {"--set", "AutoFitColumnWidths=-1"}, no_fonts);
  EXPECT_EQ(xlsx.exit_code, 0) << Describe(xlsx);
  EXPECT_EQ(MalformedOutput(out_dir_ + "/out.xlsx"), "");
}

// A template the renderer cannot apply is skipped like any failing step of
// the renderer: the workbook is written, in bounded time and memory.
TEST_F(EnvironmentFaultsTest, BrokenChartTemplatesAreSkippedWithinLimits) {
  const struct {
    const char* what;
    std::string bytes;
  } templates[] = {
      {"not a zip", "this is not a chart template"},
      {"truncated zip", ZipBomb("[Content_Types].xml", 1, 1 << 20).substr(0, 200)},
      {"zip bomb", ZipBomb("[Content_Types].xml", 256, std::uint64_t{256} << 20)},
      {"zip bomb with lying sizes", ZipBomb("[Content_Types].xml", 256, 900)},
  };
  for (const auto& t : templates) {
    SCOPED_TRACE(t.what);
    WriteTextFile(work_.File("bad.crtx"), t.bytes);
    const ToolOutcome outcome = Export("xlsx", ".xlsx",
                                       {"--set", "ChartTemplate=bad.crtx", "--set",
                                        "ChartTemplateLocation=" + work_.path()});
    EXPECT_EQ(outcome.exit_code, 0) << Describe(outcome);
    EXPECT_EQ(MalformedOutput(out_dir_ + "/out.xlsx"), "");
    EXPECT_LT(outcome.seconds, 20);
  }
}

// A custom sheet is named by its folder (CssLocation) and file (CustomCss).
TEST_F(EnvironmentFaultsTest, StyleSheetThatIsAFolderIsRefusedByName) {
  ::mkdir(work_.File("sheet.css").c_str(), 0755);
  for (const char* embed : {"EmbedCss=-1", "EmbedCss=0"}) {
    SCOPED_TRACE(embed);
    ExpectRefused(Export("html", ".htm",
                         {"--set", "CssLocation=" + work_.path(), "--set", "CustomCss=sheet.css", "--set", embed}),
                  "无法读取 CSS 文件“" + work_.File("sheet.css") + "”");
  }
}

// The registry is read to find the exporters; one that cannot be read must
// not stop an export that the libraries next to the tool can do alone.
TEST_F(EnvironmentFaultsTest, UnreadableRegistryFileFallsBackOrIsReported) {
  const std::string registry = work_.File("registry.reg");
  const struct {
    const char* what;
    std::function<void()> make;
  } registries[] = {
      {"a folder", [&] { ::mkdir(registry.c_str(), 0755); }},
      {"not a registry export", [&] { WriteTextFile(registry, "\x01\x02garbage"); }},
  };
  for (const auto& r : registries) {
    SCOPED_TRACE(r.what);
    std::filesystem::remove_all(registry);
    r.make();
    for (const Format& format : {kFormats[0], kFormats[1]}) {
      const ToolOutcome outcome = Export(format.name, format.extension, TablesOnly(format));
      EXPECT_TRUE(outcome.exit_code == 0 || outcome.output.find("registry") != std::string::npos)
          << format.name << ": " << Describe(outcome);
    }
    std::filesystem::remove_all(out_dir_);
    ::mkdir(out_dir_.c_str(), 0755);
  }
}

}  // namespace
}  // namespace tabulyx::testing
