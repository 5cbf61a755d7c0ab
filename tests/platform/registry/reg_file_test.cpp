// .reg exports: regedit's layout byte for byte, every value type, refusals with their line.
#include "platform/registry/reg_file.h"

#include <gtest/gtest.h>

#include "tests/platform/registry/registry_test_support.h"

namespace tabulyx::registry {
namespace {

using namespace std::string_literals;
using testing::RegBytes;
using testing::RegExport;

// What regedit writes for these keys, including its hex line wrapping.
constexpr std::u16string_view kRegeditExport =
    u"Windows Registry Editor Version 5.00\r\n"
    u"\r\n"
    u"[HKEY_CURRENT_USER\\Software\\Quelvane]\r\n"
    u"@=\"Quelvane \\\"Tabulyx\\\" settings\"\r\n"
    u"\"Folder\"=\"C:\\\\Program Files\\\\Quelvane\"\r\n"
    u"\"Count\"=dword:0000002a\r\n"
    u"\"Flags\"=dword:ffffffff\r\n"
    u"\"Blob\"=hex:00,01,7f,80,ff\r\n"
    u"\"Empty\"=hex:\r\n"
    u"\"Path\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,\\\r\n"
    u"  00,25,00,5c,00,73,00,79,00,73,00,74,00,65,00,6d,00,33,00,32,00,5c,00,64,00,\\\r\n"
    u"  72,00,69,00,76,00,65,00,72,00,73,00,5c,00,65,00,74,00,63,00,00,00\r\n"
    u"\"Names\"=hex(7):61,00,00,00,62,00,63,00,00,00,00,00\r\n"
    u"\"Big\"=hex(b):08,07,06,05,04,03,02,01\r\n"
    u"\"None\"=hex(0):\r\n"
    u"\"Custom\"=hex(100):ab,cd\r\n"
    u"\"Text with \\\"quotes\\\"\"=\"\u4e2d\u6587\"\r\n"
    u"\"Old\"=-\r\n"
    u"\r\n"
    u"[-HKEY_CURRENT_USER\\Software\\Obsolete]\r\n"
    u"\r\n"
    u"[HKEY_CLASSES_ROOT\\Flatwright.Export]\r\n"
    u"@=\"Drosk Tabulyx Text Export Class\"\r\n"
    u"\r\n";

// EXPECT, not ASSERT, so a parse failure is reported and the untouched, default file is still
// returned; callers' own size checks then stop the test.
RegFile ParseOrFail(std::string_view bytes) {
  RegFile file;
  RegFileError error;
  EXPECT_TRUE(ParseRegFile(bytes, file, error)) << error.Describe();
  return file;
}

// Parsing and writing regedit's own output must give back the same bytes, including the header,
// the empty lines and the wrapped, indented hex continuation lines.
TEST(RegFile, RegeditExportRoundTripsByteForByte) {
  std::string original = RegBytes(kRegeditExport);
  RegFile file = ParseOrFail(original);
  std::string written, error;
  ASSERT_TRUE(WriteRegFile(file, written, error)) << error;
  EXPECT_EQ(written, original);
}

TEST(RegFile, ReadsEveryValueType) {
  RegFile file = ParseOrFail(RegBytes(kRegeditExport));
  // Three sections: the settings, the deletion of Obsolete, and the class under HKEY_CLASSES_ROOT.
  ASSERT_EQ(file.sections.size(), 3u);
  const RegFileSection& settings = file.sections[0];
  EXPECT_EQ(FormatKeyPath(settings.key), u"HKEY_CURRENT_USER\\Software\\Quelvane");
  EXPECT_TRUE(file.sections[1].remove);
  EXPECT_EQ(file.sections[2].key.root, Root::ClassesRoot);

  struct Case {
    std::u16string name;
    Value value;
  };
  // Cases follow the file's value order: quoted strings with escapes, dword in hex, raw hex,
  // hex(2) as an expandable string, hex(7) as a list, hex(b) as a qword whose bytes are read low
  // byte first, and numbered types kept as raw bytes.
  const Case cases[] = {
      {u"", StringValue(u"Quelvane \"Tabulyx\" settings")},
      {u"Folder", StringValue(u"C:\\Program Files\\Quelvane")},
      {u"Count", DwordValue(42)},
      {u"Flags", DwordValue(0xFFFFFFFFu)},
      {u"Blob", BinaryValue(std::string("\x00\x01\x7f\x80\xff", 5))},
      {u"Empty", BinaryValue("")},
      {u"Path", StringValue(u"%SystemRoot%\\system32\\drivers\\etc", REG_EXPAND_SZ)},
      {u"Names", MultiStringValue({u"a", u"bc"})},
      {u"Big", QwordValue(0x0102030405060708ull)},
      {u"None", BinaryValue("", REG_NONE)},
      {u"Custom", BinaryValue("\xab\xcd", 0x100)},
      {u"Text with \"quotes\"", StringValue(u"\u4e2d\u6587")},
  };
  // One more value than the cases: the trailing "Old"=- line, which is a deletion and has no value
  // to compare.
  ASSERT_EQ(settings.values.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(com::Narrow(cases[i].name));
    EXPECT_EQ(settings.values[i].name, cases[i].name);
    EXPECT_FALSE(settings.values[i].remove);
    EXPECT_EQ(settings.values[i].value, cases[i].value);
  }
  EXPECT_EQ(settings.values.back().name, u"Old");
  EXPECT_TRUE(settings.values.back().remove);
}

// Forms a hand-edited file may use and the parser still accepts; each case must yield exactly one
// section holding one value.
TEST(RegFile, AcceptsHandWrittenVariants) {
  struct Case {
    const char* what;
    std::u16string body;
    std::u16string name;
    Value value;
  };
  const Case cases[] = {
      {"LF line ends", u"[HKEY_USERS\\X]\n\"a\"=\"b\"\n", u"a", StringValue(u"b")},
      {"comments, blanks and indentation",
       u"; made by hand\r\n\r\n  [HKEY_USERS\\X]  \r\n; values\r\n\t\"a\" = dword:1  \r\n", u"a", DwordValue(1)},
      {"upper-case hex", u"[HKEY_USERS\\X]\r\n\"a\"=hex:0A,FF\r\n", u"a", BinaryValue("\x0a\xff")},
      {"empty name is the default value", u"[HKEY_USERS\\X]\r\n\"\"=\"d\"\r\n", u"", StringValue(u"d")},
      {"hex list continued without indentation", u"[HKEY_USERS\\X]\r\n\"a\"=hex:01,\\\r\n02\r\n", u"a",
       BinaryValue("\x01\x02")},
      {"no line end at the end of the file", u"[HKEY_USERS\\X]\r\n@=\"z\"", u"", StringValue(u"z")},
      {"key names with brackets", u"[HKEY_USERS\\X]y]\r\n\"a\"=\"b\"\r\n", u"a", StringValue(u"b")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegFile file = ParseOrFail(RegExport(c.body));
    ASSERT_EQ(file.sections.size(), 1u);
    ASSERT_EQ(file.sections[0].values.size(), 1u);
    EXPECT_EQ(file.sections[0].values[0].name, c.name);
    EXPECT_EQ(file.sections[0].values[0].value, c.value);
  }
}

TEST(RegFile, RefusesBrokenOrCutShortFiles) {
  const std::u16string key = u"[HKEY_CURRENT_USER\\A]\r\n";
  struct Case {
    std::string bytes;
    size_t line;
    const char* reason;  // part of the reason
  };
  std::string valid = RegExport(key + u"\"a\"=\"b\"\r\n");
  const Case cases[] = {
      {"Windows Registry Editor Version 5.00\r\n\r\n", 1, "byte-order mark"},
      {"REGEDIT4\r\n\r\n", 1, "REGEDIT4"},
      {RegBytes(u"Windows Registry Editor Version 4.00\r\n\r\n"), 1, "first line"},
      {RegBytes(u"Windows Registry Editor Version 5.00\r\n[HKEY_USERS\\A]\r\n"), 2, "empty line"},
      {RegBytes(u"Windows Registry Editor Version 5.00\r\n"), 2, "empty line"},
      {valid + "\x41", 4, "odd number of bytes"},
      {RegExport(key + u"\"a\"=\"b\0c\"\r\n"s), 4, "NUL"},
      {RegExport(u"[HKEY_CURRENT_USER\\Software\r\n"), 3, "closing bracket"},
      {RegExport(u"[HKEY_CURRENT_USER\\Soft"), 3, "closing bracket"},
      {RegExport(u"[HKEY_NOWHERE\\X]\r\n"), 3, "unknown root"},
      {RegExport(u"[HKLM\\SOFTWARE]\r\n"), 3, "unknown root"},
      {RegExport(u"[HKEY_CURRENT_USER\\A\\\\B]\r\n"), 3, "invalid key name"},
      {RegExport(u"[-HKEY_CURRENT_USER]\r\n"), 3, "root key cannot be deleted"},
      {RegExport(u"hello\r\n"), 3, "unexpected text"},
      {RegExport(u"\"a\"=\"b\"\r\n"), 3, "before any key section"},
      {RegExport(u"[-HKEY_CURRENT_USER\\A]\r\n\"a\"=\"b\"\r\n"), 4, "under a key deletion"},
      {RegExport(key + u"\"abc\r\n"), 4, "value name is not closed"},
      {RegExport(key + u"\"a\"\"b\"\r\n"), 4, "expected \"=\""},
      {RegExport(key + u"\"a\"=\"unfinished\r\n"), 4, "string is not closed"},
      {RegExport(key + u"\"a\"=\"b\" junk\r\n"), 4, "after the string"},
      {RegExport(key + u"\"a\"=\"C:\\temp\"\r\n"), 4, "unknown escape"},
      {RegExport(key + u"\"a\"=dword:000000001\r\n"), 4, "dword"},
      {RegExport(key + u"\"a\"=dword:\r\n"), 4, "dword"},
      {RegExport(key + u"\"a\"=dword:12g4\r\n"), 4, "dword"},
      {RegExport(key + u"\"a\"=qword:1\r\n"), 4, "unknown value data"},
      {RegExport(key + u"\"a\"=hex(x):00\r\n"), 4, "type number"},
      {RegExport(key + u"\"a\"=hex;00\r\n"), 4, "expected \":\""},
      {RegExport(key + u"\"a\"=hex:01,02,\r\n"), 4, "ends with a comma"},
      {RegExport(key + u"\"a\"=hex:01,,02\r\n"), 4, "empty byte"},
      {RegExport(key + u"\"a\"=hex:01,2\r\n"), 4, "bad byte \"2\""},
      {RegExport(key + u"\"a\"=hex:01,02,\\\r\n"), 4, "past the end of the file"},
      {RegExport(key + u"\"a\"=hex:01,\\\r\n\r\n[HKEY_USERS\\B]\r\n"), 5, "continuation line is missing"},
      {RegExport(key + u"\"a\"=hex:01,\\\r\n  02,\\\r\n  0g\r\n"), 6, "bad byte \"0g\""},
      {RegExport(key + u"\"a\"=hex(2):41,00,42\r\n"), 4, "odd number of bytes"},
      {RegExport(key + u"\"a\"=hex(7):41,00,00\r\n"), 4, "odd number of bytes"},
      {RegExport(key + u"\"a\"=hex(b):01,02,03,04\r\n"), 4, "8 bytes"},
      {RegExport(key + u"\"a\"=hex(4):01,02\r\n"), 4, "4 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    RegFile file;
    // The result is seeded with one section so that any change made by a refused parse would show
    // up in the size check.
    file.sections.emplace_back();
    RegFileError error;
    EXPECT_FALSE(ParseRegFile(c.bytes, file, error));
    EXPECT_EQ(error.line, c.line) << error.Describe();
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Describe();
    EXPECT_EQ(file.sections.size(), 1u) << "a refused file must leave the result untouched";
  }
}

// A file starts as an export only with the byte-order mark, the version 5.00 header and an empty
// second line; what follows is not checked, and LF line ends are accepted.
TEST(RegFile, StartsAsRegExportNeedsBomHeaderAndEmptyLine) {
  EXPECT_TRUE(StartsAsRegExport(RegExport(u"")));
  EXPECT_TRUE(StartsAsRegExport(RegBytes(u"Windows Registry Editor Version 5.00\n\n[junk")));
  EXPECT_FALSE(StartsAsRegExport("Windows Registry Editor Version 5.00\r\n\r\n"));
  EXPECT_FALSE(StartsAsRegExport(RegBytes(u"Windows Registry Editor Version 5.00\r\n[HKEY_USERS\\A]\r\n")));
  EXPECT_FALSE(StartsAsRegExport(RegBytes(u"Windows Registry Editor Version 5.00\r\n")));
  EXPECT_FALSE(StartsAsRegExport(RegBytes(u"REGEDIT4\r\n\r\n")));
  EXPECT_FALSE(StartsAsRegExport(""));
}

// Values a quoted string cannot represent (line breaks, no terminator, an inner NUL, empty data, a
// type kept as raw bytes) must still be written and read back equal.
TEST(RegFile, TextsAQuotedStringCannotHoldAreWrittenAsHexAndSurvive) {
  const Value cases[] = {
      StringValue(u"two\r\nlines"),
      BinaryValue(Utf16ToBytes(u"unterminated"), REG_SZ),
      BinaryValue(Utf16ToBytes(std::u16string(u"inner\0nul", 9)) + std::string(2, '\0'), REG_SZ),
      BinaryValue("", REG_SZ),
      BinaryValue("\x01\x02\x03", 5),  // REG_DWORD_BIG_ENDIAN, kept as raw bytes
  };
  for (const auto& value : cases) {
    RegFile file;
    // The section fields are the key, the remove flag and the values; the value entry is a name, a
    // remove flag and the value.
    file.sections.push_back({KeyPath{Root::Users, {u"X"}}, false, {RegFileValue{u"v", false, value}}});
    std::string bytes, error;
    ASSERT_TRUE(WriteRegFile(file, bytes, error)) << error;
    RegFile read = ParseOrFail(bytes);
    ASSERT_EQ(read.sections.size(), 1u);
    ASSERT_EQ(read.sections[0].values.size(), 1u);
    EXPECT_EQ(read.sections[0].values[0].value, value);
  }
}

// Writing must fail with a reason and leave the output untouched for a newline in a key or value
// name, a dword that is one byte long, and a value placed in a key-deletion section.
TEST(RegFile, WritingRefusesNamesThatWouldBreakTheLines) {
  const RegFileSection cases[] = {
      {KeyPath{Root::Users, {u"bad\nkey"}}, false, {}},
      {KeyPath{Root::Users, {u"X"}}, false, {RegFileValue{u"bad\r\nname", false, DwordValue(1)}}},
      {KeyPath{Root::Users, {u"X"}}, false, {RegFileValue{u"short", false, BinaryValue("\x01", REG_DWORD)}}},
      {KeyPath{Root::Users, {u"X"}}, true, {RegFileValue{u"v", false, DwordValue(1)}}},
  };
  for (const auto& section : cases) {
    RegFile file;
    file.sections.push_back(section);
    std::string bytes = "untouched", error;
    EXPECT_FALSE(WriteRegFile(file, bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bytes, "untouched");
  }
}

}  // namespace
}  // namespace tabulyx::registry
