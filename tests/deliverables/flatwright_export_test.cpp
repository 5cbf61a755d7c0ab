// The text export end to end through its export object: settings, the
// script host, the renderer and the file, including what must never happen
// to an existing file when an export fails.
#include "deliverables/flatwright/flatwright_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/bstr.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::deliverables {
namespace {

using testing::LastErrorText;

using testing::ReadBytes;
using testing::TempDir;

// TABULYX_EXAMPLES_DIR is a build-supplied macro; the file is read as raw bytes, and callers widen
// it themselves.
std::string ReadExample(const std::string& name) { return ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name); }

// UTF-16LE bytes with byte-order mark of CRLF-separated lines.
std::string Utf16File(const std::u16string& text) {
  // FF FE is the UTF-16 little-endian byte-order mark; each code unit then follows low byte first,
  // so u"A" becomes FF FE 41 00.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::u16string Lines(std::initializer_list<std::u16string> lines) {
  std::u16string out;
  // Every line, the last included, ends in CRLF, so Lines({u"a", u""}) gives "a\r\n\r\n".
  for (const auto& line : lines) out += line + u"\r\n";
  return out;
}

class FlatwrightExportTest : public ::testing::Test {
 protected:
  com::HRESULT Export(const std::u16string& tables) {
    // The result starts non-empty (I4 1), so the check below proves that Export clears it whether
    // the export succeeds or fails.
    com::Variant result = com::Variant::I4(1);
    com::HRESULT hr = exporter_.Export(tables, &result);
    EXPECT_TRUE(result.IsEmpty());
    return hr;
  }
  // ASSERT in a void helper returns only from the helper; the failure is recorded and the test
  // goes on.
  void Put(const std::u16string& xml) { ASSERT_EQ(exporter_.PutPropertiesXml(xml), com::S_OK); }
  // The path is spliced into the XML without escaping, as type 8, the text type.
  void SetDestination(const std::string& path) {
    Put(u"<properties><property><name>Destination</name><type>8</type><value>" + com::Widen(path) +
        u"</value></property></properties>");
  }
  std::u16string Setting(const std::u16string& name) {
    std::u16string value;
    // The status of GetString is ignored, so a setting that is missing reads as an empty string.
    exporter_.properties().GetString(name, &value);
    return value;
  }

  // Declared first, so the language is switched before the exporter is built and restored only
  // after it is destroyed, since members are destroyed in reverse order.
  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  TempDir dir_;
  CFlatwrightExport exporter_;
};

TEST_F(FlatwrightExportTest, WorkedExampleIsReproducedByteForByte) {
  Put(com::Widen(ReadExample("text_worked_example.properties.xml")));
  // The destination has no extension; the export adds .csv, as the file read below and the stored
  // Destination both show.
  SetDestination(dir_.File("report"));
  ASSERT_EQ(Export(com::Widen(ReadExample("text_worked_example.xml"))), com::S_OK) << LastErrorText();
  const std::u16string expected = Lines({
      u"", u"\"\"", u"\"\"", u"",
      u"\"Table 1\",", u"\"\",", u"\"\",", u"\"\",",
      u",\"Gender\",,", u",Male,Female,,",
      u"\"Age\",",
      u"\"Young\",\"10\",\"12\",", u",\"50%\",\"40%\",",
      u"\"Old\",\"10\",\"18\",", u",\"50%\",\"60%\",",
      u"\"\",", u"\"\",", u"\"\",", u"\"\",", u"\f",
  });
  // Compared as raw bytes against the BOM-prefixed UTF-16LE of the expected lines, so the
  // encoding, the quoting, the CRLFs and the final form feed all count.
  EXPECT_EQ(ReadBytes(dir_.File("report.csv")), Utf16File(expected));
  // The export leaves its marks in the settings.
  EXPECT_EQ(Setting(u"Destination"), dir_.WFile("report.csv"));
  // -1 is the true value of the boolean settings.
  EXPECT_EQ(Setting(u"OverwriteOutput"), u"-1");
}

TEST_F(FlatwrightExportTest, FreshObjectWritesTabsAndAFormFeedAfterEveryTable) {
  // No properties are put, so the object's built-in settings apply, and with them the fields are
  // separated by tabs.
  SetDestination(dir_.File("tabs.csv"));
  ASSERT_EQ(Export(com::Widen(ReadExample("text_worked_example.xml"))), com::S_OK) << LastErrorText();
  std::string bytes = ReadBytes(dir_.File("tabs.csv"));
  // substr(2) drops the byte-order mark so that the fragment can be found in the middle of the
  // file.
  EXPECT_NE(bytes.find(Utf16File(u"\"Young\"\t\"10\"\t\"12\"\t").substr(2)), std::string::npos);
  EXPECT_NE(bytes.find(Utf16File(u"\r\n\f\r\n").substr(2)), std::string::npos);
}

TEST_F(FlatwrightExportTest, SecondExportToTheSameFileReplacesItSilently) {
  SetDestination(dir_.File("twice.csv"));
  const std::u16string tables = com::Widen(ReadExample("text_worked_example.xml"));
  ASSERT_EQ(Export(tables), com::S_OK) << LastErrorText();
  // The second export meets the file the first one wrote and must still return S_OK.
  ASSERT_EQ(Export(tables), com::S_OK) << LastErrorText();
}

TEST_F(FlatwrightExportTest, TablesThatAreNotXmlFailWithTheParsersReasonAndWriteNothing) {
  testing::WriteTextFile(dir_.File("keep.csv"), "precious");
  // Type 11 with -1 turns OverwriteOutput on, so the file below survives because the export fails,
  // not because overwriting is refused.
  Put(u"<properties><property><name>OverwriteOutput</name><type>11</type><value>-1</value></property></properties>");
  SetDestination(dir_.File("keep.csv"));
  EXPECT_EQ(Export(u"<Document><Tables>"), com::DISP_E_EXCEPTION);
  std::string error = LastErrorText();
  // rfind at position 0 checks that the message begins with the Chinese export-script prefix,
  // which the pinned user language selects.
  EXPECT_EQ(error.rfind("导出脚本失败: ", 0), 0u) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(dir_.File("keep.csv")), "precious");
  // Nothing but the destination is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

TEST_F(FlatwrightExportTest, ExportAfterAFailedOneStartsCleanly) {
  SetDestination(dir_.File("again.csv"));
  EXPECT_EQ(Export(u"not xml"), com::DISP_E_EXCEPTION);
  // The first failure's error info is fetched and dropped before the second export, which must
  // succeed.
  com::GetErrorInfo();
  EXPECT_EQ(Export(com::Widen(ReadExample("text_worked_example.xml"))), com::S_OK) << LastErrorText();
}

TEST_F(FlatwrightExportTest, WellFormedDocumentWithoutTablesGivesThePrologueOnly) {
  SetDestination(dir_.File("empty.csv"));
  ASSERT_EQ(Export(u"<Document><DataSet Description=\"Survey\"/></Document>"), com::S_OK) << LastErrorText();
  // The prologue is four lines: an empty line, the quoted DataSet Description, an empty quoted
  // string and another empty line, the same shape as the start of the worked example.
  EXPECT_EQ(ReadBytes(dir_.File("empty.csv")), Utf16File(Lines({u"", u"\"Survey\"", u"\"\"", u""})));
}

TEST_F(FlatwrightExportTest, RendererErrorsBecomeTheExportScriptMessage) {
  SetDestination(dir_.File("bad.csv"));
  // The top axis heading names a sub axis that the table never defines, so the renderer fails.
  const std::u16string tables =
      u"<Document><Tables><Table Name=\"T\" IsPopulated=\"false\"><Axes><Axis Name=\"Top\">"
      u"<AxisHeadings><Heading Name=\"missing\"/></AxisHeadings></Axis></Axes></Table></Tables></Document>";
  EXPECT_EQ(Export(tables), com::DISP_E_EXCEPTION);
  std::string error = LastErrorText();
  EXPECT_NE(error.find("Failed to find sub axis : missing"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(dir_.File("bad.csv")), "<missing>");
}

TEST_F(FlatwrightExportTest, ReportsOfTheExamplesExport) {
  // Each example report goes to its own file; only a size above 1000 bytes is checked, not the
  // content.
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    std::string out = dir_.File(std::string(name) + ".csv");
    SetDestination(out);
    ASSERT_EQ(Export(com::Widen(ReadExample(name))), com::S_OK) << name << ": " << LastErrorText();
    EXPECT_GT(ReadBytes(out).size(), 1000u) << name;
  }
}

}  // namespace
}  // namespace tabulyx::deliverables
