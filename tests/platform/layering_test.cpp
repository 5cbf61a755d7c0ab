// The platform stand-ins know nothing of what is built on them: no source
// under platform/ includes the framework, a renderer, a deliverable or a
// tool (the Qt front end of the pages lives beside the pages it draws).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

TEST(PlatformLayering, PlatformIncludesNothingBuiltOnIt) {
  static const std::regex above(
      R"re(#include\s+"(framework|deliverables|tools|html|document|text|excel|word|powerpoint|tables_xml)/)re");
  size_t sources = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TABULYX_SOURCE_DIR) + "/platform")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    ++sources;
    EXPECT_FALSE(std::regex_search(ReadBytes(entry.path().string()), above)) << entry.path();
  }
  EXPECT_GT(sources, 0u);
}

}  // namespace
}  // namespace tabulyx::testing
