// The property page every deliverable shows: what showing it does to the
// settings, the save-to-file group, browsing, the advanced button, and the
// page's values reaching PropertiesXml without the user pressing anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"

namespace tabulyx::testing {
namespace {

using framework::pages::kIdCancel;

// One deliverable's page: the ids of the launch box, the save-to-file group and the advanced
// button, the advanced dialog id services should record, and the expected filter and path message.
struct PageCase {
  std::string deliverable;
  int launch;
  int save_check, save_edit, browse;
  std::u16string filter;
  std::u16string default_extension;  // with Office 2007 (the built-in registry's Excel 16)
  int advanced, advanced_dialog;
  std::u16string page_path_message;  // the message with "X" as insert
};
// Test names and failures name the deliverable.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.deliverable; }

const PageCase kPageCases[] = {
    {"Flatwright", 205, 204, 202, 203, u"CSV 文件(*.csv)|*.csv|所有文件(*.*)|*.*|", u"", 214, 105, u"路径“X”无效"},
    {"Webwright", 214, 209, 201, 202, u"HTML 网页(*.htm)|*.htm|所有文件(*.*)|*.*|", u"", 219, 2026, u"路径 X 无效"},
    {"Docwright", 212, 208, 203, 204, u"Word 文档 (*.doc;*.docx)|*.doc;*.docx|所有文件 (*.*)|*.*|", u"docx", 218, 105,
     u"路径 X 无效"},
    {"Sheetwright", 207, 210, 202, 203, u"Excel 表格(*.xls;*.xlsx)|*.xls;*.xlsx|所有文件 (*.*)|*.*|", u"", 219, 109,
     u"路径 X 无效"},
    {"Slidewright", 206, 210, 201, 202, u"PowerPoint 演示文稿 (*.ppt;*.pptx)|*.ppt;*.pptx|所有文件 (*.*)|*.*|", u"pptx",
     218, 105, u"路径 X 无效"},
};

class PageTest : public ::testing::TestWithParam<PageCase> {
 protected:
  // Each test starts from a freshly made page under a Chinese user, so filters and messages
  // compare against Chinese text.
  ShownPage shown_{GetParam().deliverable, kChinese};
  const PageCase& c_ = GetParam();
};

TEST_P(PageTest, ShowingThePageMakesTheExportInteractiveAndLaunchesTheOutput) {
  // Showing the page turns both settings on, stored as -1, and the launch box starts checked.
  EXPECT_EQ(shown_.Setting(u"LaunchApplication"), u"-1");
  EXPECT_EQ(shown_.Setting(u"Interactive"), u"-1");
  EXPECT_TRUE(shown_.Control(c_.launch).checked);
  shown_.page().Toggle(c_.launch, false);
  EXPECT_EQ(shown_.Setting(u"LaunchApplication"), u"0");
}

TEST_P(PageTest, AnEmptyDestinationLeavesSaveToFileUncheckedAndThePathReadOnly) {
  EXPECT_FALSE(shown_.Control(c_.save_check).checked);
  EXPECT_TRUE(shown_.Control(c_.save_edit).read_only);
  EXPECT_EQ(shown_.Control(c_.save_edit).text, u"");
  EXPECT_EQ(shown_.Setting(u"Destination"), u"");
}

// A put destination checks the box and unlocks the path; unchecking locks it again and empties the
// stored destination.
TEST_P(PageTest, APutDestinationIsShownAndUncheckingSaveToFileEmptiesIt) {
  ASSERT_EQ(shown_.Put({{u"Destination", u"/tmp/report.out"}}), com::S_OK);
  EXPECT_TRUE(shown_.Control(c_.save_check).checked);
  EXPECT_FALSE(shown_.Control(c_.save_edit).read_only);
  EXPECT_EQ(shown_.Control(c_.save_edit).text, u"/tmp/report.out");

  shown_.page().Toggle(c_.save_check, false);
  EXPECT_TRUE(shown_.Control(c_.save_edit).read_only);
  EXPECT_EQ(shown_.Setting(u"Destination"), u"");
}

// Checking unlocks the path box and asks for focus on it; a relative path is resolved against the
// current directory when the page is applied.
TEST_P(PageTest, CheckingSaveToFileOpensThePathBoxAndATypedRelativePathIsStoredAbsolute) {
  shown_.page().Toggle(c_.save_check, true);
  EXPECT_FALSE(shown_.Control(c_.save_edit).read_only);
  EXPECT_EQ(shown_.page().TakeFocusRequest(), c_.save_edit);
  shown_.page().Type(c_.save_edit, u"sub/x.out");
  const std::u16string expected = com::Widen((std::filesystem::current_path() / "sub/x.out").string());
  EXPECT_EQ(shown_.Setting(u"Destination"), expected);
  // Checked with an empty path stores nothing.
  shown_.page().Type(c_.save_edit, u"");
  EXPECT_EQ(shown_.Setting(u"Destination"), u"");
}

// A 300-character path cannot be made absolute. Reading the settings then fails with E_FAIL and
// shows one exclamation box with the path in place of X. That text becomes the last error, and
// Export fails as well.
TEST_P(PageTest, APathThatCannotBeMadeAbsoluteFailsWithThePagePathMessage) {
  shown_.page().Toggle(c_.save_check, true);
  const std::u16string too_long(300, u'x');
  shown_.page().Type(c_.save_edit, too_long);
  std::u16string xml;
  EXPECT_EQ(shown_.exporter().GetPropertiesXml(&xml), com::E_FAIL);
  std::u16string message = c_.page_path_message;
  message.replace(message.find(u'X'), 1, too_long);
  ASSERT_EQ(shown_.boxes().shown().size(), 1u);
  EXPECT_EQ(shown_.boxes().shown()[0].text, message);
  EXPECT_EQ(shown_.boxes().shown()[0].type, ui::MB_ICONEXCLAMATION | ui::MB_OK);
  EXPECT_EQ(LastErrorText(), com::Narrow(message));
  // An export started from the page stops there too.
  com::Variant result;
  EXPECT_EQ(shown_.exporter().Export(u"<Tables/>", &result), com::E_FAIL);
}

// Browsing asks for a file to save, then checks save-to-file, unlocks the path box and moves focus
// to it; a cancelled second browse leaves the path as it was.
TEST_P(PageTest, BrowsingPutsTheChosenFileIntoThePathBox) {
  shown_.services().QueueFile(u"/tmp/chosen.out");
  shown_.page().Press(c_.browse);
  ASSERT_EQ(shown_.services().file_requests.size(), 1u);
  const auto& request = shown_.services().file_requests[0];
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.filter, c_.filter);
  EXPECT_EQ(request.default_extension, c_.default_extension);
  EXPECT_TRUE(shown_.Control(c_.save_check).checked);
  EXPECT_FALSE(shown_.Control(c_.save_edit).read_only);
  EXPECT_EQ(shown_.page().TakeFocusRequest(), c_.save_edit);
  EXPECT_EQ(shown_.Setting(u"Destination"), u"/tmp/chosen.out");

  // A cancelled dialog changes nothing.
  shown_.services().QueueFile(std::nullopt);
  shown_.page().Press(c_.browse);
  EXPECT_EQ(shown_.Control(c_.save_edit).text, u"/tmp/chosen.out");
}

TEST_P(PageTest, TheAdvancedButtonOpensTheAdvancedDialogAndCancelStoresNothing) {
  std::u16string before;
  ASSERT_EQ(shown_.exporter().GetPropertiesXml(&before), com::S_OK);
  // Flips each check box and moves each drop list other than ids 201 and 202 to a different entry:
  // index 1 from 0, and 0 from anything else. Every list with two or more entries changes before
  // Cancel.
  shown_.services().QueueDialog([](framework::pages::Dialog& dialog) {
    // Every check box flipped and every combo box moved, then Cancel.
    for (const auto& control : dialog.controls()) {
      if (control.kind == framework::pages::ControlKind::CheckBox) dialog.Toggle(control.id, !control.checked);
      if (control.kind == framework::pages::ControlKind::DropList && control.id != 201 && control.id != 202)
        dialog.Choose(control.id, control.selected == 0 ? 1 : 0);
    }
    dialog.Press(kIdCancel);
    EXPECT_EQ(dialog.result(), framework::pages::DialogResult::Cancel);
  });
  shown_.page().Press(c_.advanced);
  // Exactly one dialog was opened, the deliverable's advanced dialog; after Cancel the properties
  // XML is the same text as before.
  EXPECT_EQ(shown_.services().dialog_ids, std::vector<int>{c_.advanced_dialog});
  std::u16string after;
  ASSERT_EQ(shown_.exporter().GetPropertiesXml(&after), com::S_OK);
  EXPECT_EQ(after, before);
}

// A page made with null services: pressing browse or advanced opens nothing and leaves
// save-to-file unchecked.
TEST_P(PageTest, WithoutServicesBrowseAndAdvancedDoNothing) {
  auto exporter = Exporter(c_.deliverable).create();
  auto* page = exporter->CreatePage(nullptr);
  ASSERT_NE(page, nullptr);
  page->Press(c_.browse);
  page->Press(c_.advanced);
  EXPECT_FALSE(page->Find(c_.save_check)->checked);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PageTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return info.param.deliverable; });

}  // namespace
}  // namespace tabulyx::testing
