// The command-line host: commands, options, settings and exit codes.
#include "tools/tabulyx-export/host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_shape.h"
#include "tests/support/user_language.h"
#include "tools/tabulyx-export/command_line.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/input_text.h"

namespace tabulyx::host {
namespace {

// Status and both streams of one in-process run.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the host in this process with captured streams; the status is RunHost's return value.
Outcome RunTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  int status = RunHost(args, out, err);
  return {status, out.str(), err.str()};
}

// A file in the shared examples folder.
std::string Example(const std::string& name) { return std::string(TABULYX_EXAMPLES_DIR) + "/" + name; }

// The tool's own words are pinned in English here; tests of the exporters'
// Chinese messages choose Chinese where they need it.
class HostTest : public ::testing::Test {
 protected:
  // Held for the fixture's life, so each test starts in English.
  testing::ScopedUserLanguage english_{testing::kEnglish};
};
class HostRenderTest : public HostTest {};

// Usage errors exit with status 2 and print their message on standard error.
TEST_F(HostTest, HelpAndUsageErrors) {
  // Without a command: the usage on standard error, as a usage error.
  Outcome bare = RunTool({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_NE(bare.err.find("Usage: tabulyx-export COMMAND"), std::string::npos) << bare.err;
  // The help command prints its usage on standard output.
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
      {{"export", "--format", "csv", "--table", "T1"}, "--table is an option of 'render'"},
      {{"help", "frobnicate"}, "no command 'frobnicate'"},
  };
  // Each malformed command line must exit 2 with its own message.
  for (const auto& c : cases) {
    Outcome o = RunTool(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

// --help or -h after a command, even after other options, prints that command's usage and exits 0.
TEST_F(HostTest, EveryCommandHasItsOwnHelp) {
  struct Case {
    std::vector<std::string> args;
    const char* heading;
  } cases[] = {
      {{"export", "--help"}, "Usage: tabulyx-export export"},
      {{"export", "--format", "csv", "-h"}, "Usage: tabulyx-export export"},
      {{"render", "--help"}, "Usage: tabulyx-export render"},
      {{"defaults", "--help"}, "Usage: tabulyx-export defaults"},
      {{"help", "defaults"}, "Usage: tabulyx-export defaults"},
      {{"list", "--help"}, "Usage: tabulyx-export list"},
      {{"register", "--help"}, "Usage: tabulyx-export register"},
  };
  for (const auto& c : cases) {
    Outcome o = RunTool(c.args);
    EXPECT_EQ(o.status, 0) << c.heading;
    // rfind at position 0 checks that the output starts with the heading.
    EXPECT_EQ(o.out.rfind(c.heading, 0), 0u) << o.out;
  }
}

// The table a user reads: every setting with its type, default, values
// and meaning; the catalogue behind it names exactly the exporter's settings.
TEST_F(HostTest, DefaultsDescribesEverySettingOfEveryExporter) {
  // For every exporter the defaults must parse as XML, and the --describe table needs one row for
  // each property in that XML.
  for (const char* name : {"Flatwright", "Webwright", "Docwright", "Sheetwright", "Slidewright"}) {
    Outcome xml_out = RunTool({"defaults", name});
    ASSERT_EQ(xml_out.status, 0) << name << xml_out.err;
    xml::Document doc;
    ASSERT_TRUE(doc.LoadUtf8(xml_out.out)) << name;
    Outcome table = RunTool({"defaults", name, "--describe"});
    ASSERT_EQ(table.status, 0) << name << table.err;
    EXPECT_EQ(table.out.rfind("Setting ", 0), 0u) << table.out;
    for (xml::Node property : doc.SelectNodes("/properties/property")) {
      const std::string setting = com::Narrow(property.SelectSingleNode("name").Text());
      // The leading newline and trailing space make the match the start of a row for exactly that
      // name; the header row starts with "Setting ", so it is never matched as a setting.
      const size_t line = table.out.find("\n" + setting + " ");
      ASSERT_NE(line, std::string::npos) << name << ": " << setting;
      // The row runs from the name to the next newline.
      const std::string row = table.out.substr(line + 1, table.out.find('\n', line + 1) - line - 1);
      // Name, type, default and a meaning under its heading.
      EXPECT_GT(row.size(), table.out.find("Meaning") + 4) << name << ": " << row;
    }
  }
  // Runs of spaces and newlines collapse to one space, so a wrapped description reads as one
  // sentence: "one of\n    'Repeat" becomes "one of 'Repeat".
  Outcome sheet = RunTool({"defaults", "xlsx", "--describe"});
  std::string words;  // the table's words, however they were wrapped
  for (char c : sheet.out) {
    if (c == ' ' || c == '\n') {
      // A space is added only after a non-space, and never at the start.
      if (!words.empty() && words.back() != ' ') words += ' ';
    } else {
      words += c;
    }
  }
  EXPECT_NE(words.find("Values: one of 'Repeat Axes', 'Fit to page' or 'None'"), std::string::npos) << sheet.out;
  // Boolean values are described as -1 (True).
  EXPECT_NE(sheet.out.find("-1 (True)"), std::string::npos);
}

// Each exporter's defaults include a Destination property.
TEST_F(HostTest, DefaultsPrintsEachExportersSettings) {
  for (const char* name : {"Flatwright", "Webwright", "Docwright", "Sheetwright", "Slidewright"}) {
    Outcome o = RunTool({"defaults", name});
    ASSERT_EQ(o.status, 0) << name << o.err;
    xml::Document doc;
    ASSERT_TRUE(doc.LoadUtf8(o.out)) << name;
    EXPECT_TRUE(doc.SelectSingleNode("/properties/property[name='Destination']")) << name;
  }
}

class HostExportTest : public HostTest {
 protected:
  // Every export here uses the csv format, quietly, on the text worked example; the test's own
  // arguments are appended after these.
  Outcome Export(std::vector<std::string> extra) {
    std::vector<std::string> args = {"export", "--format", "csv", "--quiet", "--tables",
                                     Example("text_worked_example.xml")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool(args);
  }
  testing::TempDir dir_;
};

// -o without an extension gets .csv, and the destination is printed on standard output.
TEST_F(HostExportTest, ExportsAndPrintsTheDestination) {
  Outcome o = Export({"--properties", Example("text_worked_example.properties.xml"), "-o", dir_.File("out")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, dir_.File("out.csv") + "\n");
  // DecodeText picks the encoding from the byte-order mark.
  std::u16string text = DecodeText(testing::ReadBytes(dir_.File("out.csv")));
  EXPECT_NE(text.find(u"\"Young\",\"10\",\"12\","), std::u16string::npos);
}

// Values given with --set are typed from the exporter's declarations: 59 becomes ';' and False
// turns the annotations off, so "Table 1" is absent.
TEST_F(HostExportTest, SettingsAreTypedAsTheExporterDeclaresThem) {
  Outcome o = Export({"--set", "FieldDelimiter=59", "--set", "DisplayAnnotations=False", "-o", dir_.File("x.csv")});
  ASSERT_EQ(o.status, 0) << o.err;
  std::u16string text = DecodeText(testing::ReadBytes(dir_.File("x.csv")));
  EXPECT_NE(text.find(u"\"Young\";\"10\";\"12\";"), std::u16string::npos);
  EXPECT_EQ(text.find(u"Table 1"), std::u16string::npos);
}

// Each bad setting must exit 2 before anything is written; a misspelled name gets the nearest real
// name as a suggestion.
TEST_F(HostExportTest, RefusesUnknownSettingsAndBadValues) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--set", "Colour=red"}, "'Colour' is not a setting of this exporter; 'tabulyx-export defaults csv --describe'"},
      {{"--set", "FieldDelimter=44"}, "'FieldDelimter' is not a setting of this exporter (did you mean 'FieldDelimiter'?)"},
      {{"--set", "FieldDelimiter=tab"}, "--set FieldDelimiter=tab: FieldDelimiter takes a whole number"},
      {{"--set", "DisplayAnnotations=maybe"}, "DisplayAnnotations takes a boolean (-1 or 0, True or False)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", dir_.File("x.csv")});
    Outcome o = Export(args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // No refused case may leave an output file.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.csv")));
  }
  // A name in another case is the setting meant.
  EXPECT_EQ(Export({"--set", "fielddelimiter=44", "-o", dir_.File("x.csv")}).status, 0);
}

// The store ignores names it does not know and resets values it cannot
// use: the host says so instead of letting a typo pass.
TEST_F(HostExportTest, SettingsTheExporterWillNotUseAreWarnedAbout) {
  // A properties file with a misspelled name still exports (status 0) but warns, naming the file
  // and the likely setting.
  testing::WriteTextFile(dir_.File("typo.xml"),
                         "<properties><property><name>FieldDelimeter</name><type>3</type><value>44</value>"
                         "</property></properties>");
  Outcome typo = Export({"--properties", dir_.File("typo.xml"), "-o", dir_.File("t.csv")});
  EXPECT_EQ(typo.status, 0) << typo.err;
  EXPECT_NE(typo.err.find("warning: " + dir_.File("typo.xml") +
                          ": 'FieldDelimeter' is not a setting of this exporter and is ignored (did you mean "
                          "'FieldDelimiter'?)"),
            std::string::npos)
      << typo.err;

  const std::string report = Example("html_worked_example.xml");
  // A ChartType outside its list only warns and falls back to the default, while an unknown
  // LayoutStyle is refused with status 2 and writes nothing.
  Outcome donut = RunTool({"export", "--format", "html", "--quiet", "--tables", report, "--set", "ChartType=Donut",
                           "--set", "DisplayOption=Table Only", "-o", dir_.File("d.htm")});
  EXPECT_EQ(donut.status, 0) << donut.err;
  EXPECT_NE(donut.err.find("--set ChartType=Donut is not one of 'Clustered Bar'"), std::string::npos) << donut.err;
  EXPECT_NE(donut.err.find("the default 'Clustered Column' is used instead"), std::string::npos) << donut.err;

  Outcome layout = RunTool({"export", "--format", "html", "--quiet", "--tables", report, "--set",
                            "LayoutStyle=TOC", "-o", dir_.File("l.htm")});
  EXPECT_EQ(layout.status, 2);
  EXPECT_NE(layout.err.find("LayoutStyle takes one of 'Single Document', 'Table of Contents' or 'Frame Table of "
                            "Contents'"),
            std::string::npos)
      << layout.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.File("l.htm")));
}

// An existing destination is refused with status 1 and a hint, and its content is kept; with
// --overwrite the export replaces it.
TEST_F(HostExportTest, ExistingFileIsKeptUnlessOverwriteIsGiven) {
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  Outcome refused = Export({"-o", dir_.File("old.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("old.csv"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("add --overwrite to replace " + dir_.File("old.csv") + ", or --interactive to be asked"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(testing::ReadBytes(dir_.File("old.csv")), "old");
  EXPECT_EQ(Export({"-o", dir_.File("old.csv"), "--overwrite"}).status, 0);
  EXPECT_NE(testing::ReadBytes(dir_.File("old.csv")), "old");
}

// The test can only run where /dev/tty cannot be opened, since otherwise the question could be put
// to a person.
TEST_F(HostExportTest, DecliningToReplaceKeepsTheFileAndSaysSo) {
  // Interactive without a terminal: the question gets the safe answer, No.
  if (FILE* tty = std::fopen("/dev/tty", "r")) {
    std::fclose(tty);
    GTEST_SKIP() << "runs only without a terminal, where nobody is asked";
  }
  testing::WriteTextFile(dir_.File("old.csv"), "old");
  std::filesystem::last_write_time(dir_.File("old.csv"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // Declining is not a failure: status 0, nothing printed on standard output, and a note on
  // standard error.
  Outcome o = Export({"-o", dir_.File("old.csv"), "--interactive"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("was kept as it was"), std::string::npos) << o.err;
  EXPECT_EQ(testing::ReadBytes(dir_.File("old.csv")), "old");
}

// A truncated Tables XML fails with status 1; the message follows the user's language and carries
// the code 0x80020009 in both.
TEST_F(HostExportTest, FailuresPrintTheNumberedMessageAndCode) {
  testing::WriteTextFile(dir_.File("broken.xml"), "<Document><Tables>");
  {
    testing::ScopedUserLanguage chinese(testing::kChinese);
    Outcome o = RunTool({"export", "--format", "csv", "--tables", dir_.File("broken.xml"), "-o", dir_.File("b.csv")});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("导出脚本失败"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("(0x80020009)"), std::string::npos) << o.err;
  }
  Outcome o = RunTool({"export", "--format", "csv", "--tables", dir_.File("broken.xml"), "-o", dir_.File("b.csv")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("The export script failed"), std::string::npos) << o.err;
  // A Tables file that does not exist also fails with status 1.
  Outcome missing = RunTool({"export", "--format", "csv", "--tables", dir_.File("nope.xml")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

// What is wrong with a report, in words a user can act on, with its name.
TEST_F(HostExportTest, UnreadableReportsAreExplainedWithTheirNames) {
  // An empty file and one holding only a BOM and whitespace both count as empty; a truncated
  // document names the line where it ended.
  struct Case {
    const char* text;
    const char* language;
    const char* message;
  } cases[] = {
      {"", testing::kEnglish, "empty.xml: the Tables XML is empty"},
      {"\xEF\xBB\xBF  \n", testing::kEnglish, "empty.xml: the Tables XML is empty"},
      {"", testing::kChinese, "empty.xml: Tables XML 为空"},
      {"<Document LocaleId='1033'>\n<Tables>\n<Table Name='T1'", testing::kChinese,
       "empty.xml: 导出脚本失败: The Tables XML could not be read: the document ends before its Document element is "
       "closed (line 3)"},
      {"<Document LocaleId='1033'>\n<Tables>\n<Table Name='T1'", testing::kEnglish,
       "empty.xml: The export script failed: The Tables XML could not be read: the document ends before its Document "
       "element is closed (line 3)"},
  };
  for (const auto& c : cases) {
    testing::ScopedUserLanguage language(c.language);
    testing::WriteTextFile(dir_.File("empty.xml"), c.text);
    // Every format must fail with status 1 and prefix the report's path; the exact wording is
    // checked for csv only.
    for (const char* format : {"csv", "xlsx", "html", "pptx"}) {
      Outcome o = RunTool({"export", "--format", format, "--tables", dir_.File("empty.xml"), "-o", dir_.File("out")});
      EXPECT_EQ(o.status, 1) << format;
      if (std::string(format) == "csv") {
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
      }
      EXPECT_NE(o.err.find(dir_.File("empty.xml") + ": "), std::string::npos) << format << ": " << o.err;
    }
  }
  // Checks that the first entry listed in the folder is the report itself.
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.path())->path().filename(), "empty.xml");
}

// --body-only prints only the body, starting with the Top anchor and with no html element;
// IndentOutput=0 keeps the anchor at the very start of the output.
TEST_F(HostRenderTest, RendersOneTableBodyToStandardOutputOrAFile) {
  testing::TempDir dir;
  const std::string example = Example("html_worked_example.xml");
  Outcome body = RunTool({"render", "--tables", example, "--table", "T1", "--body-only", "--set", "IndentOutput=0",
                          "--set", "Destination=" + dir.File("body.htm")});
  ASSERT_EQ(body.status, 0) << body.err;
  EXPECT_EQ(body.out.rfind("<A NAME=\"Top\"></A>", 0), 0u) << body.out;
  EXPECT_EQ(body.out.find("<html"), std::string::npos);
  EXPECT_NE(body.out.find("<A NAME=\"T1\"></A>"), std::string::npos);

  // With -o the whole page is written along with a page_files folder holding the chart picture.
  Outcome file = RunTool({"render", "--tables", example, "-o", dir.File("page.htm")});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_NE(testing::ReadBytes(dir.File("page.htm")).find("<html"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("page_files/T1_1.gif")));

  // To standard output with no folder named for pictures: no charts, and
  // nothing made in the current folder.
  const auto here = std::filesystem::current_path();
  // Switches to the test folder so anything made in the current folder would show up there; the
  // old folder is restored before any check.
  std::filesystem::current_path(dir.path());
  Outcome bare = RunTool({"render", "--tables", example, "--table", "T1", "--body-only"});
  Outcome charts = RunTool({"render", "--tables", example, "--set", "DisplayOption=Table and Chart"});
  std::filesystem::current_path(here);
  EXPECT_EQ(bare.status, 0) << bare.err;
  EXPECT_NE(bare.out.find("<A NAME=\"T1\"></A>"), std::string::npos);
  EXPECT_EQ(bare.out.find("TableImage"), std::string::npos);
  // Charts with nothing naming a picture folder are a usage error (status 2), and no _files folder
  // appears.
  EXPECT_EQ(charts.status, 2);
  EXPECT_NE(charts.err.find("need a folder for their pictures"), std::string::npos) << charts.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("_files")));

  // An unknown table and an unknown property both fail render with status 1 and name the culprit.
  Outcome missing = RunTool({"render", "--tables", example, "--table", "Nope"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Nope"), std::string::npos) << missing.err;
  Outcome bad = RunTool({"render", "--tables", example, "--set", "NoSuchProperty=1"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("NoSuchProperty"), std::string::npos) << bad.err;
}

// The tool speaks the user's language: its help, its errors and the
// exporters' messages it passes on.
TEST_F(HostTest, AChineseUserIsAnsweredInChinese) {
  // In Chinese the usage, command errors, command help and the --describe table header all appear
  // in Chinese.
  testing::ScopedUserLanguage chinese(testing::kChinese);
  Outcome bare = RunTool({});
  EXPECT_EQ(bare.err.rfind("用法: tabulyx-export 命令", 0), 0u) << bare.err;
  Outcome unknown = RunTool({"frobnicate"});
  EXPECT_NE(unknown.err.find("未知命令“frobnicate”"), std::string::npos) << unknown.err;
  EXPECT_EQ(RunTool({"export", "--help"}).out.rfind("用法: tabulyx-export export", 0), 0u);
  Outcome table = RunTool({"defaults", "xlsx", "--describe"});
  EXPECT_EQ(table.out.rfind("设置 ", 0), 0u) << table.out;
}

TEST_F(HostTest, TheToolsTextsStandInChineseAndEnglish) {
  EXPECT_FALSE(Text(Say::kUsage).empty());  // registers the tool's texts
  // Every text of the host table must exist in every language; the loop then checks sample texts
  // are non-empty in both.
  testing::ExpectSameTextsInEveryLanguage("host", res::TextTable::kStrings, false);
  for (Say id : {Say::kUsage, Say::kNoSuchExporter, Say::kTakesValues, Say::kTrueValue, Say::kExportButton}) {
    for (const char* language : {testing::kChinese, testing::kEnglish}) {
      testing::ScopedUserLanguage chosen(language);
      EXPECT_FALSE(Text(id).empty()) << static_cast<int>(id) << " " << language;
    }
  }
}

// FF FE is read as UTF-16LE, FE FF as UTF-16BE, EF BB BF as UTF-8 with the mark dropped, and text
// without a mark as UTF-8.
TEST(InputTextTest, DecodesByByteOrderMark) {
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE<\0a\0", 6)), u"<a");
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0<\0a", 6)), u"<a");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF<a>"), u"<a>");
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), u"café");
}

}  // namespace
}  // namespace tabulyx::host
