// The installed tool as a user runs it: a separate process with its own
// registry file, registering, listing, exporting and unregistering.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <string>

#include "tests/support/temp_dir.h"

namespace tabulyx {
namespace {

// The tool's exit status and its combined standard output and error.
struct ProcessOutcome {
  int status;
  std::string out;
};

// Runs the tool with `arguments` (already shell-quoted) and the registry
// file `registry`; standard error joins standard output.
ProcessOutcome RunTool(const std::string& registry, const std::string& arguments) {
  // The registry file is passed through TABULYX_REGISTRY and paths are single-quoted for the
  // shell; standard input comes from /dev/null so the tool sees no input.
  const std::string command = "TABULYX_REGISTRY='" + registry + "' '" + TABULYX_BIN_DIR + "/tabulyx-export' " +
                              arguments + " 2>&1 </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  // If the shell cannot be started, the status is -1 with empty output.
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int status = ::pclose(pipe);
  // A process that did not exit normally, for example one ended by a signal, reports -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Steps share one registry file and depend on their order: a fresh file, an unregistered export,
// register, list, export, then unregister and register again.
TEST(CliProcessTest, RegisterListExportUnregister) {
  testing::TempDir dir;
  const std::string registry = dir.File("registry.reg");
  const std::string example = std::string(TABULYX_EXAMPLES_DIR) + "/text_worked_example.xml";

  ProcessOutcome none = RunTool(registry, "list");
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("No exporters are registered"), std::string::npos) << none.out;

  // Unregistered, the libraries next to the tool still export.
  ProcessOutcome fallback = RunTool(registry, "export --format csv --tables '" + example + "' -o '" +
                                                  dir.File("fallback.csv") + "'");
  EXPECT_EQ(fallback.status, 0) << fallback.out;
  EXPECT_NE(testing::ReadBytes(dir.File("fallback.csv")), "<missing>");
  // ReadBytes gives "<missing>" for an absent file, so an export without registration must not
  // create the registry file.
  EXPECT_EQ(testing::ReadBytes(registry), "<missing>");  // nothing was written to the registry

  // With no library named, register registers the exporters the tool ships with.
  ASSERT_EQ(RunTool(registry, "register").status, 0);
  const std::string registered = testing::ReadBytes(registry);
  ProcessOutcome list = RunTool(registry, "list");
  EXPECT_EQ(list.status, 0);
  // Each exporter's display name must appear in the list followed by a tab.
  for (const char* display : {"Text", "HTML", "Microsoft Word", "Microsoft Excel", "Microsoft PowerPoint"})
    EXPECT_NE(list.out.find(std::string(display) + "\t"), std::string::npos) << display << "\n" << list.out;

  // -o has no extension; the tool adds .csv and prints the full destination.
  ProcessOutcome exported = RunTool(registry, "export --exporter Flatwright.Export --tables '" + example +
                                                  "' -o '" + dir.File("registered") + "'");
  EXPECT_EQ(exported.status, 0) << exported.out;
  EXPECT_EQ(exported.out, dir.File("registered.csv") + "\n");
  EXPECT_EQ(testing::ReadBytes(registry), registered);  // exporting changes no registration

  // Unregistering and registering again must reproduce the same bytes each time, so both steps
  // give the same file whatever came before.
  ASSERT_EQ(RunTool(registry, "unregister").status, 0);
  const std::string unregistered = testing::ReadBytes(registry);
  ASSERT_EQ(RunTool(registry, "register").status, 0);
  EXPECT_EQ(testing::ReadBytes(registry), registered);
  ASSERT_EQ(RunTool(registry, "unregister").status, 0);
  EXPECT_EQ(testing::ReadBytes(registry), unregistered);
}

// A library that does not exist fails with status 1 and names its path; a registry file holding
// only a key header makes register fail with status 1 and stay byte for byte unchanged.
TEST(CliProcessTest, BadLibrariesAndRegistryFilesAreReportedClearly) {
  testing::TempDir dir;
  const std::string registry = dir.File("registry.reg");
  ProcessOutcome missing = RunTool(registry, "register '" + dir.File("nope.so") + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find(dir.File("nope.so") + "' does not exist"), std::string::npos) << missing.out;

  testing::WriteTextFile(registry, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
  ProcessOutcome broken = RunTool(registry, "register");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(testing::ReadBytes(registry), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
}

}  // namespace
}  // namespace tabulyx
