// The command-line host: commands, options, settings and exit codes.
#include "tools/tabulyx-export/host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/xml/dom.h"
#include "tests/support/temp_dir.h"
#include "tools/tabulyx-export/command_line.h"
#include "tools/tabulyx-export/input_text.h"

namespace tabulyx::host {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  int status = RunHost(args, out, err);
  return {status, out.str(), err.str()};
}

std::string Example(const std::string& name) { return std::string(TABULYX_EXAMPLES_DIR) + "/" + name; }

TEST(HostTest, HelpAndUsageErrors) {
  EXPECT_EQ(RunTool({}).status, 0);
  EXPECT_NE(RunTool({"help"}).out.find("Usage: tabulyx-export"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"export", "--tables", "x.xml"}, "choose an exporter"},
      {{"export", "--format", "pdf"}, "no exporter 'pdf'"},
      {{"export", "--format", "csv", "--set", "NoEquals"}, "--set needs NAME=VALUE"},
      {{"export", "--format", "csv", "--tables"}, "--tables needs a value"},
      {{"export", "--format", "csv", "--bogus"}, "unknown option '--bogus'"},
      {{"defaults"}, "name the exporter"},
  };
  for (const auto& c : cases) {
    Outcome o = RunTool(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST(HostTest, DefaultsPrintsEachExportersSettings) {
  for (const char* name : {"Flatwright", "Webwright", "Docwright", "Sheetwright", "Slidewright"}) {
    Outcome o = RunTool({"defaults", name});
    ASSERT_EQ(o.status, 0) << name << o.err;
    xml::Document doc;
    ASSERT_TRUE(doc.LoadUtf8(o.out)) << name;
    EXPECT_TRUE(doc.SelectSingleNode("/properties/property[name='Destination']")) << name;
  }
}

class HostExportTest : public ::testing::Test {
 protected:
  Outcome Export(std::vector<std::string> extra) {
    std::vector<std::string> args = {"export", "--format", "csv", "--quiet", "--tables",
                                     Example("text_worked_example.xml")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool(args);
  }
  testing::TempDir dir_;
};

TEST_F(HostExportTest, ExportsAndPrintsTheDestination) {
  Outcome o = Export({"--properties", Example("text_worked_example.properties.xml"), "-o", dir_.File("out")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, dir_.File("out.csv") + "\n");
  std::u16string text = DecodeText(testing::ReadBytes(dir_.File("out.csv")));
  EXPECT_NE(text.find(u"\"Young\",\"10\",\"12\","), std::u16string::npos);
}

TEST_F(HostExportTest, SettingsAreTypedAsTheExporterDeclaresThem) {
  Outcome o = Export({"--set", "FieldDelimiter=59", "--set", "DisplayAnnotations=False", "-o", dir_.File("x.csv")});
  ASSERT_EQ(o.status, 0) << o.err;
  std::u16string text = DecodeText(testing::ReadBytes(dir_.File("x.csv")));
  EXPECT_NE(text.find(u"\"Young\";\"10\";\"12\";"), std::u16string::npos);
  EXPECT_EQ(text.find(u"Table 1"), std::u16string::npos);
}

TEST_F(HostExportTest, RefusesUnknownSettingsAndBadValues) {
  Outcome unknown = Export({"--set", "Colour=red", "-o", dir_.File("x.csv")});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("'Colour' is not a setting"), std::string::npos);
  Outcome bad = Export({"--set", "FieldDelimiter=tab", "-o", dir_.File("x.csv")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("FieldDelimiter"), std::string::npos) << bad.err;
}

TEST_F(HostExportTest, ExistingFileIsKeptUnlessOverwriteIsGiven) {
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  Outcome refused = Export({"-o", dir_.File("old.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("old.csv"), std::string::npos) << refused.err;
  EXPECT_EQ(testing::ReadBytes(dir_.File("old.csv")), "old");
  EXPECT_EQ(Export({"-o", dir_.File("old.csv"), "--overwrite"}).status, 0);
  EXPECT_NE(testing::ReadBytes(dir_.File("old.csv")), "old");
}

TEST_F(HostExportTest, DecliningToReplaceKeepsTheFileAndSaysSo) {
  // Interactive without a terminal: the question gets the safe answer, No.
  if (FILE* tty = std::fopen("/dev/tty", "r")) {
    std::fclose(tty);
    GTEST_SKIP() << "runs only without a terminal, where nobody is asked";
  }
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  std::filesystem::last_write_time(dir_.File("old.csv"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  Outcome o = Export({"-o", dir_.File("old.csv"), "--interactive"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("was kept as it was"), std::string::npos) << o.err;
  EXPECT_EQ(testing::ReadBytes(dir_.File("old.csv")), "old");
}

TEST_F(HostExportTest, FailuresPrintTheNumberedMessageAndCode) {
  testing::WriteTextFile(dir_.File("broken.xml"), "<Document><Tables>");
  Outcome o = RunTool({"export", "--format", "csv", "--tables", dir_.File("broken.xml"), "-o", dir_.File("b.csv")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("导出脚本失败"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("(0x80020009)"), std::string::npos) << o.err;
  Outcome missing = RunTool({"export", "--format", "csv", "--tables", dir_.File("nope.xml")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

TEST(HostRenderTest, RendersOneTableBodyToStandardOutputOrAFile) {
  testing::TempDir dir;
  const std::string example = Example("html_worked_example.xml");
  Outcome body = RunTool({"render", "--tables", example, "--table", "T1", "--body-only", "--set", "IndentOutput=0",
                          "--set", "Destination=" + dir.File("body.htm")});
  ASSERT_EQ(body.status, 0) << body.err;
  EXPECT_EQ(body.out.rfind("<A NAME=\"Top\"></A>", 0), 0u) << body.out;
  EXPECT_EQ(body.out.find("<html"), std::string::npos);
  EXPECT_NE(body.out.find("<A NAME=\"T1\"></A>"), std::string::npos);

  Outcome file = RunTool({"render", "--tables", example, "-o", dir.File("page.htm")});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_NE(testing::ReadBytes(dir.File("page.htm")).find("<html"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("page_files/T1_1.gif")));

  Outcome missing = RunTool({"render", "--tables", example, "--table", "Nope"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Nope"), std::string::npos) << missing.err;
  Outcome bad = RunTool({"render", "--tables", example, "--set", "NoSuchProperty=1"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("NoSuchProperty"), std::string::npos) << bad.err;
}

TEST(InputTextTest, DecodesByByteOrderMark) {
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE<\0a\0", 6)), u"<a");
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0<\0a", 6)), u"<a");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF<a>"), u"<a>");
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), u"café");
}

}  // namespace
}  // namespace tabulyx::host
