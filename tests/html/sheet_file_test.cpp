// The export's sheet: what pages use or link to, and the file written next to the output.
#include "html/sheet_file.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::html {
namespace {

// Resource lookup passed to PrepareSheet: ids 401 and 402 give the text of the two built-in
// sheets, and any other id gives none.
std::optional<std::u16string> BuiltIn(std::uint32_t id) {
  if (id == 401) return u"default sheet";
  if (id == 402) return u"black and white sheet";
  return std::nullopt;
}

class PrepareSheetTest : public ::testing::Test {
 protected:
  // Each test starts with mine.css present in its temporary folder and with the sheet linked, not
  // embedded. Tests that need embedding switch it on themselves.
  PrepareSheetTest() {
    testing::WriteTextFile(dir_.File("mine.css"), "BODY { color: red; }");
    settings_.embed_css = false;
  }
  // Runs PrepareSheet on the fixture's settings. It may rewrite settings_.css_location, and it
  // fills file_ with a name and text when a sheet file is to be written.
  HtmlStatus Prepare() { return PrepareSheet(settings_, BuiltIn, file_); }

  testing::TempDir dir_;
  RenderSettings settings_;
  SheetFile file_;
};

// With embedding, both the file and the link location stay empty, because the sheet text goes into
// the page itself.
TEST_F(PrepareSheetTest, EmbeddedSheetNeedsNoFile) {
  settings_.embed_css = true;
  EXPECT_FALSE(Prepare().has_value());
  EXPECT_TRUE(file_.name.empty());
  EXPECT_TRUE(settings_.css_location.empty());
}

// Presentation style 1 selects the black and white built-in sheet (id 402 here). The file name is
// derived from the style and also serves as the link location.
TEST_F(PrepareSheetTest, LinkedBuiltInSheetIsNamedAfterTheStyle) {
  settings_.presentation_style = 1;
  EXPECT_FALSE(Prepare().has_value());
  EXPECT_EQ(file_.name, u"Tabulyx Black and White.css");
  EXPECT_EQ(file_.text, u"black and white sheet");
  EXPECT_EQ(settings_.css_location, u"Tabulyx Black and White.css");
}

// css_location holds the folder and custom_css the file name. After preparing, the link location
// becomes the sheet's full path in that folder.
TEST_F(PrepareSheetTest, LinkedCustomSheetIsReadFromItsFolder) {
  settings_.css_location = dir_.wpath();
  settings_.custom_css = u"mine.css";
  EXPECT_FALSE(Prepare().has_value());
  EXPECT_EQ(file_.name, u"mine.css");
  EXPECT_EQ(file_.text, u"BODY { color: red; }");
  EXPECT_EQ(settings_.css_location, dir_.WFile("mine.css"));
}

// With no folder, and with a folder that lacks the file, a missing custom sheet is not an error:
// no file is prepared and the location is cleared.
TEST_F(PrepareSheetTest, CustomSheetNotFoundIsOnlyLinkedByName) {
  for (std::u16string folder : {std::u16string(), dir_.wpath()}) {
    settings_.css_location = folder;
    settings_.custom_css = u"absent.css";
    EXPECT_FALSE(Prepare().has_value());
    EXPECT_TRUE(file_.name.empty());
    EXPECT_TRUE(settings_.css_location.empty());
  }
}

// A folder of custom sheets with no sheet chosen must not be read as one.
TEST_F(PrepareSheetTest, SheetFolderWithoutChosenSheetUsesThePresentationStyle) {
  // Style 0 with a folder but no chosen sheet falls back to the default built-in sheet, and the
  // folder is replaced by the built-in file name.
  settings_.css_location = dir_.wpath();
  EXPECT_FALSE(Prepare().has_value());
  EXPECT_EQ(file_.text, u"default sheet");
  EXPECT_EQ(settings_.css_location, u"Tabulyx Default.css");

  // With embedding switched on, the same folder setting is cleared instead.
  settings_.css_location = dir_.wpath();
  settings_.embed_css = true;
  EXPECT_FALSE(Prepare().has_value());
  EXPECT_TRUE(settings_.css_location.empty());
}

// Style 3 with no custom sheet has no text to use, so preparing fails with E_FAIL and no file is
// prepared.
TEST_F(PrepareSheetTest, CustomStyleWithoutSheetFails) {
  settings_.presentation_style = 3;
  HtmlStatus failure = Prepare();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->hr, com::E_FAIL);
  EXPECT_TRUE(file_.name.empty());
}

// The sheet is written in the destination's folder under its own name. A second write with
// different text leaves the first file's bytes untouched.
TEST(WriteSheetFile, WritesNextToTheOutputAndNeverReplaces) {
  testing::TempDir dir;
  std::u16string destination = dir.WFile("Tables.htm");
  SheetFile file{u"Tabulyx Default.css", u"TD.Cell { font-family: \u00C9l\u00E9gante; }"};
  EXPECT_FALSE(WriteSheetFile(destination, file).has_value());
  EXPECT_EQ(testing::ReadBytes(dir.File("Tabulyx Default.css")), com::Narrow(file.text));

  file.text = u"a different sheet";
  EXPECT_FALSE(WriteSheetFile(destination, file).has_value());
  EXPECT_EQ(testing::ReadBytes(dir.File("Tabulyx Default.css")), "TD.Cell { font-family: \u00C9l\u00E9gante; }");
}

// A SheetFile with no name means there is nothing to write, and that counts as success.
TEST(WriteSheetFile, NothingToWriteWithoutName) {
  testing::TempDir dir;
  EXPECT_FALSE(WriteSheetFile(dir.WFile("Tables.htm"), SheetFile{}).has_value());
}

// A destination inside a folder that does not exist makes the write fail, with a failing HRESULT
// and the sheet export message.
TEST(WriteSheetFile, FailedWriteReportsSheetExportFailure) {
  testing::TempDir dir;
  HtmlStatus failure = WriteSheetFile(dir.WFile("no such folder/Tables.htm"), SheetFile{u"s.css", u"x"});
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(com::Failed(failure->hr));
  EXPECT_EQ(failure->message_id, kMsgSheetExportFailed);
}

}  // namespace
}  // namespace tabulyx::html
