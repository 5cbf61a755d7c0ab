// Reports whose size or text is out of the ordinary: a table of 100,000
// rows or columns, attribute values of megabytes, bytes that are not UTF-8,
// UTF-16 with unpaired surrogates, and names with quotes that would end an
// XPath string literal. Each export must be written (well-formed) or refused
// with a message, never crash or corrupt its output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "tests/hardening/hostile_reports_fixture.h"
#include "tests/hardening/output_reading_fixture.h"
#include "tests/hardening/tool_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {
namespace {

class HostileTextTest : public ::testing::Test {
 protected:
  // Exports the report bytes in `format`; returns the outcome.
  ToolOutcome Export(const Format& format, const std::string& report, const std::vector<std::string>& more = {}) {
    WriteTextFile(work_.File("report.xml"), report);
    ToolRun run{.args = ExportArgs(format.name, work_.File("report.xml"), Output(format), more),
                .registry = work_.File("registry.reg"),
                .memory_limit = 2L << 30};
    return RunTool(run);
  }
  std::string Output(const Format& format) const { return work_.File(std::string("out") + format.extension); }

  // Written and well-formed, or refused with the tool's message.
  void ExpectWrittenOrRefused(const Format& format, const ToolOutcome& outcome) {
    if (outcome.exit_code == 0) {
      EXPECT_EQ(MalformedOutput(Output(format)), "");
    } else {
      EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
      EXPECT_NE(outcome.output.find("tabulyx-export: "), std::string::npos) << Describe(outcome);
    }
  }

  TempDir work_;
};

// A huge table in each format, as a test of its own so that they run side by
// side. 20,000 columns is past a worksheet's 16,384; far more columns only
// measure the XML parser, whose check for repeated attributes is quadratic.
struct HugeShape {
  const char* what;
  int side, top;
};
const HugeShape kHugeShapes[] = {{"rows100000", 100000, 1}, {"columns20000", 1, 20000}};

class HugeTableTest : public HostileTextTest, public ::testing::WithParamInterface<std::tuple<HugeShape, Format>> {};

TEST_P(HugeTableTest, IsWrittenOrRefusedClearly) {
  const auto& [shape, format] = GetParam();
  const ToolOutcome outcome = Export(format, Report(Table("Huge", shape.side, shape.top)), TablesOnly(format));
  if (outcome.exit_code == 0) {
    // Too large a part for the checking parser's limits: a readable file is enough.
    EXPECT_NE(ExportedText(Output(format)), "");
  } else {
    EXPECT_EQ(outcome.exit_code, 1) << Describe(outcome);
    EXPECT_NE(outcome.output.find("tabulyx-export: "), std::string::npos) << Describe(outcome);
  }
}

INSTANTIATE_TEST_SUITE_P(ShapesAndFormats, HugeTableTest,
                         ::testing::Combine(::testing::ValuesIn(kHugeShapes), ::testing::ValuesIn(kFormats)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(HostileTextTest, MegabyteAttributeValuesAreKeptWhole) {
  const std::string label = "start" + std::string(4 << 20, 'y') + "end";
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const ToolOutcome outcome = Export(format, Report(Table("T1", 2, 2, label)), TablesOnly(format));
    EXPECT_EQ(outcome.exit_code, 0) << Describe(outcome);
    EXPECT_EQ(MalformedOutput(Output(format)), "");
  }
}

// UTF-16LE bytes with byte-order mark of ASCII text, with `units` put in
// place of the first "@".
std::string Utf16WithUnits(const std::string& ascii, const std::u16string& units) {
  std::u16string text;
  for (char c : ascii) {
    if (c == '@') text += units;
    else text.push_back(static_cast<char16_t>(c));
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

TEST_F(HostileTextTest, TextThatIsNotUnicodeNeverReachesTheOutput) {
  const std::string table = Table("T1", 2, 2, "a@b");
  auto with = [&](const std::string& bytes) {
    std::string report = Report(table);
    return report.replace(report.find('@'), 1, bytes);
  };
  const struct {
    const char* what;
    std::string report;
  } cases[] = {
      {"invalid UTF-8", with("\xC3\x28\xFF\xFE\xED\xA0\x80")},
      {"overlong UTF-8", with("\xC0\xAF")},
      {"character reference to a surrogate", with("&#xD800;")},
      {"control character", with("\x01")},
      {"unpaired high surrogate", Utf16WithUnits(Report(table), u"\xD800")},
      {"unpaired low surrogate", Utf16WithUnits(Report(table), u"\xDC00x")},
      {"surrogates in the wrong order", Utf16WithUnits(Report(table), u"\xDC00\xD800")},
  };
  for (const auto& c : cases) {
    for (const Format& format : kFormats) {
      SCOPED_TRACE(std::string(c.what) + " as " + format.name);
      ExpectWrittenOrRefused(format, Export(format, c.report, TablesOnly(format)));
      std::remove(Output(format).c_str());
    }
  }
}

}  // namespace
}  // namespace tabulyx::testing
