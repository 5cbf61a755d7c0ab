// Choosing the sheet text and reading custom sheets in their encodings.
#include "html/style_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "html/sheet_encoding.h"
#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::html {
namespace {

// Sheet text shared by every encoding case. Its two accented letters lie outside ASCII, so a wrong
// decoding would change the result.
const std::u16string kSheet = u"TD.Cell { font-family: \u00C9l\u00E9gante; }";

// Encodes text as UTF-16 bytes, optionally after a U+FEFF byte order mark. For example, U+00C9
// becomes C9 00 when little-endian and 00 C9 when big-endian.
std::string Utf16Bytes(std::u16string_view text, bool big_endian, bool mark) {
  std::u16string units = mark ? u"\xFEFF" + std::u16string(text) : std::u16string(text);
  std::string bytes;
  for (char16_t u : units) {
    char low = static_cast<char>(u & 0xFF);
    char high = static_cast<char>(u >> 8);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct EncodingCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class SheetEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Whatever the encoding, ReadCustomSheet must return exactly kSheet, so a byte order mark is
// dropped and never kept as a leading character.
TEST_P(SheetEncoding, DecodesWithoutTheMark) {
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("custom.css"), GetParam().bytes);
  std::u16string text;
  EXPECT_FALSE(ReadCustomSheet(dir.WFile("custom.css"), text).has_value());
  EXPECT_EQ(text, kSheet);
}

// The UTF-8 mark case adds the three-byte UTF-8 byte order mark in front of the text. The last
// argument reports each case under its name, such as Utf8WithMark.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetEncoding,
    ::testing::Values(EncodingCase{"Utf8", com::Narrow(kSheet)},
                      EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + com::Narrow(kSheet)},
                      EncodingCase{"Utf16LittleEndian", Utf16Bytes(kSheet, false, false)},
                      EncodingCase{"Utf16LittleEndianWithMark", Utf16Bytes(kSheet, false, true)}),
    [](const auto& info) { return std::string(info.param.name); });

// Big-endian UTF-16 is not decoded at all: DecodeSheetBytes gives no text whether or not the mark
// is present.
TEST(SheetEncoding, RefusesBigEndianUtf16WithOrWithoutMark) {
  EXPECT_FALSE(DecodeSheetBytes(Utf16Bytes(kSheet, true, true)).has_value());
  EXPECT_FALSE(DecodeSheetBytes(Utf16Bytes(kSheet, true, false)).has_value());
}

struct ErrorCase {
  const char* name;
  std::uint32_t message_id;
};

// The case with an empty name reads the temporary folder itself, so it prints as <folder>.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << (c.name[0] ? c.name : "<folder>"); }

class CustomSheetError : public ::testing::TestWithParam<ErrorCase> {};

// Each failure carries E_FAIL, the case's message and the path as its only insert. The output text
// must keep its earlier value, not be cleared or partly filled.
TEST_P(CustomSheetError, NamesTheFile) {
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("empty.css"), "");
  testing::WriteTextFile(dir.File("big_endian.css"), Utf16Bytes(kSheet, true, true));
  std::u16string path = GetParam().name[0] ? dir.WFile(GetParam().name) : dir.wpath();
  std::u16string text = u"unchanged";
  HtmlStatus failure = ReadCustomSheet(path, text);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->hr, com::E_FAIL);
  EXPECT_EQ(failure->message_id, GetParam().message_id);
  EXPECT_EQ(failure->inserts, framework::Inserts{path});
  EXPECT_EQ(text, u"unchanged");
}

// A missing file, an empty file, big-endian bytes and a folder each give a failure. The big-endian
// file and the folder share kMsgCssUnreadable.
INSTANTIATE_TEST_SUITE_P(Cases, CustomSheetError,
                         ::testing::Values(ErrorCase{"missing.css", kMsgCssNotFound},
                                           ErrorCase{"empty.css", kMsgCssEmpty},
                                           ErrorCase{"big_endian.css", kMsgCssUnreadable},
                                           ErrorCase{"", kMsgCssUnreadable}));  // the folder itself

// Looks up built-in sheet text by resource id. The map is built on the first call of the returned
// lambda, and 401 and 402 are the only ids it knows.
SheetResourceLookup BuiltInSheets() {
  return [](std::uint32_t id) -> std::optional<std::u16string> {
    static const std::map<std::uint32_t, std::u16string> kSheets = {{401, u"default sheet"},
                                                                    {402, u"black and white sheet"}};
    auto it = kSheets.find(id);
    if (it == kSheets.end()) return std::nullopt;
    return it->second;
  };
}

// With no custom sheet path, style 0 gives the default sheet and style 1 the black and white
// sheet.
TEST(GetCss, ChoosesTheBuiltInSheetOfThePresentationStyle) {
  std::u16string text;
  EXPECT_FALSE(GetCss(0, u"", BuiltInSheets(), text).has_value());
  EXPECT_EQ(text, u"default sheet");
  EXPECT_FALSE(GetCss(1, u"", BuiltInSheets(), text).has_value());
  EXPECT_EQ(text, u"black and white sheet");
}

// Style 2 has no built-in sheet here, so with no custom path the call fails with E_FAIL and
// message id 0.
TEST(GetCss, CustomStyleWithoutSheetFailsWithoutMessage) {
  std::u16string text;
  HtmlStatus failure = GetCss(2, u"", BuiltInSheets(), text);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->hr, com::E_FAIL);
  EXPECT_EQ(failure->message_id, 0u);
}

// A custom sheet path takes precedence even when the style has a built-in sheet of its own.
TEST(GetCss, CustomSheetWinsOverThePresentationStyle) {
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("mine.css"), "BODY { color: red; }");
  std::u16string text;
  EXPECT_FALSE(GetCss(1, dir.WFile("mine.css"), BuiltInSheets(), text).has_value());
  EXPECT_EQ(text, u"BODY { color: red; }");
}

// The shipped sheets are embedded in pages inside an XML comment.
TEST(BuiltInSheets, CanBeEmbeddedInAnXmlComment) {
  // A double hyphen would end the surrounding XML comment early, so neither shipped sheet may
  // contain one. The text <missing> is treated as a file that could not be read.
  for (const char* file : {"default.css", "black_and_white.css"}) {
    std::string text = testing::ReadBytes(std::string(TABULYX_SOURCE_DIR) + "/deliverables/webwright/resources/" + file);
    ASSERT_NE(text, "<missing>") << file;
    EXPECT_EQ(text.find("--"), std::string::npos) << file;
  }
}

// None of the listed colour values may appear in the black and white sheet, and its top links must
// be hidden.
TEST(BuiltInSheets, BlackAndWhiteHasNoColour) {
  std::string text = testing::ReadBytes(std::string(TABULYX_SOURCE_DIR) +
                                        "/deliverables/webwright/resources/black_and_white.css");
  for (const char* colour : {"#94BEE7", "#ffffcc", "#ffffaa", "windowtext"}) {
    EXPECT_EQ(text.find(colour), std::string::npos) << colour;
  }
  EXPECT_NE(text.find("A.TopLink { visibility: hidden; }"), std::string::npos);
}

}  // namespace
}  // namespace tabulyx::html
