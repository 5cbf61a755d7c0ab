// Message boxes, file dialogs and the export window of the Qt front end.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "framework/pages/qt/qt_page_services.h"
#include "platform/ui/qt/qt_message_boxes.h"
#include "tests/deliverables/pages/page_fixture.h"
#include "tests/framework/pages/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/tabulyx-export/export_window_qt.h"

namespace tabulyx::testing {
namespace {

QAbstractButton* ButtonWithRole(QMessageBox& box, QMessageBox::ButtonRole role) {
  for (QAbstractButton* b : box.buttons())
    if (box.buttonRole(b) == role) return b;
  return nullptr;
}

// With ShowHelp put to -1, the question carries the help line after a blank line. Pressing Help
// leaves the same box open, so the script runs twice: Help first, then No. The exporter returns
// IDNO after a single box.
TEST(QtMessageBoxesTest, AnExportersBoxWithHelpShowsTheHelpLineAndStaysOpenOnHelp) {
  ShownPage shown("Flatwright", kChinese);
  ui::qt::QtMessageBoxes boxes;
  shown.exporter().SetMessageBoxes(&boxes);
  ASSERT_EQ(shown.Put({{u"ShowHelp", u"-1"}}), com::S_OK);
  int help_clicks = 0;
  // `answer` is a named std::function so that it can queue itself again. On its first run it
  // clicks Help and re-registers for the box that is still showing. On its second run it clicks
  // No. help_clicks counts the runs and ends at 2.
  std::function<void(QWidget&)> answer = [&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Tabulyx 文本导出"));
    EXPECT_EQ(box->text(), QString::fromUtf8("文件“x”已存在。是否要替换现有文件?\n\n有关其他信息，请按下面的“帮助”按钮"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    if (help_clicks++ == 0) {
      SaveScreenshot(*box, "message-box-with-help");
      QTest::mouseClick(ButtonWithRole(*box, QMessageBox::HelpRole), Qt::LeftButton);
      WhenModalShows(answer);  // the question is still open
      return;
    }
    QTest::mouseClick(ButtonWithRole(*box, QMessageBox::NoRole), Qt::LeftButton);
  };
  WhenModalShows(answer);
  // The box must be scripted before this call, because the call does not return until the box is
  // closed. The scripts run from timers inside the box's own event loop.
  EXPECT_EQ(shown.exporter().ShowMessage(u"文件“x”已存在。是否要替换现有文件?", ui::MB_ICONQUESTION | ui::MB_YESNO),
            ui::IDNO);
  EXPECT_EQ(help_clicks, 2);
  // Only one box is counted even though the script ran twice, since Help did not open a second
  // box.
  EXPECT_EQ(boxes.shown(), 1);
}

// An English user gets the box, its buttons and its help line in English.
TEST(QtMessageBoxesTest, AnEnglishUsersBoxIsEnglishThrough) {
  ShownPage shown("Flatwright", kEnglish);
  ui::qt::QtMessageBoxes boxes;
  shown.exporter().SetMessageBoxes(&boxes);
  ASSERT_EQ(shown.Put({{u"ShowHelp", u"-1"}}), com::S_OK);
  WhenModalShows([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Tabulyx Text Export");
    EXPECT_EQ(box->text(), "The file \"x\" already exists.\n\nFor more information, press the Help button below");
    QStringList captions;
    for (QAbstractButton* b : box->buttons()) captions << b->text();
    captions.sort();
    // The captions are sorted so the check does not depend on Qt's button order. The "&" marks a
    // mnemonic letter; Help has none.
    EXPECT_EQ(captions, (QStringList{"&No", "&Yes", "Help"}));
    SaveScreenshot(*box, "message-box-with-help.en");
    QTest::mouseClick(ButtonWithRole(*box, QMessageBox::YesRole), Qt::LeftButton);
  });
  EXPECT_EQ(shown.exporter().ShowMessage(u"The file \"x\" already exists.", ui::MB_ICONQUESTION | ui::MB_YESNO),
            ui::IDYES);
}

TEST(QtMessageBoxesTest, ButtonsAndIconsFollowTheBoxType) {
  struct Case {
    std::uint32_t type;
    QMessageBox::Icon icon;
    QMessageBox::ButtonRole press;
    int answer;
  };
  // Each case pairs a type combination with the icon expected, the button role to press, and the
  // code Show must return. For example, information with OK and Cancel, answered by the RejectRole
  // button, gives IDCANCEL.
  for (const Case& c : {Case{ui::MB_ICONEXCLAMATION | ui::MB_OK, QMessageBox::Warning, QMessageBox::AcceptRole, ui::IDOK},
                        Case{ui::MB_ICONINFORMATION | ui::MB_OKCANCEL, QMessageBox::Information,
                             QMessageBox::RejectRole, ui::IDCANCEL},
                        Case{ui::MB_ICONQUESTION | ui::MB_YESNO, QMessageBox::Question, QMessageBox::YesRole,
                             ui::IDYES}}) {
    // Each case gets a fresh QtMessageBoxes and no ShowHelp put, so no Help button is expected.
    ui::qt::QtMessageBoxes boxes;
    WhenModalShows([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(ButtonWithRole(*box, QMessageBox::HelpRole), nullptr);
      QTest::mouseClick(ButtonWithRole(*box, c.press), Qt::LeftButton);
    });
    EXPECT_EQ(boxes.Show(u"text", u"caption", c.type), c.answer);
  }
}

TEST(QtFileDialogTest, TheStringTableFilterBecomesTheDialogsNameFilters) {
  // Parts alternate between display text and pattern, and only the display parts are kept. Inside
  // them, ";" becomes a space and "*.*" becomes "*". The trailing "|" adds no filter, so the
  // string yields two filters.
  EXPECT_EQ(framework::pages::qt::NameFilters(u"Word 文档 (*.doc;*.docx)|*.doc;*.docx|所有文件 (*.*)|*.*|"),
            (QStringList{QString::fromUtf8("Word 文档 (*.doc *.docx)"), QString::fromUtf8("所有文件 (*)")}));
  TempDir dir;
  framework::pages::qt::QtPageServices services;
  WhenModalShows([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "docx");
    EXPECT_EQ(dialog->nameFilters().size(), 2);
    dialog->selectFile(QString::fromStdString(dir.File("report")));
    // Queued, so accept runs after this script returns, from within the dialog's own event loop.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  auto chosen = services.ChooseFile({true, u"Word 文档 (*.doc;*.docx)|*.doc;*.docx|所有文件 (*.*)|*.*|", u"docx", {}});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, dir.WFile("report.docx"));
}

// The window in each language: its Export button by its caption.
struct ExportWindowCase {
  const char* language;
  const char16_t* title;
  const char* export_caption;
  // Base name of the screenshot file.
  const char* picture;
};

class ExportWindowTest : public ::testing::TestWithParam<ExportWindowCase> {};

// The export callback counts its runs and succeeds only on the second one. The first click must
// therefore leave the window shown and enabled, and the second must accept and hide it.
TEST_P(ExportWindowTest, AFailedExportKeepsTheWindowOpenAndASuccessfulOneClosesIt) {
  const ExportWindowCase c = GetParam();
  ShownPage shown("Sheetwright", c.language);
  framework::pages::qt::QtPageServices services;
  auto* page = shown.exporter().CreatePage(&services);
  int runs = 0;
  {
    // The window (and its form widget) goes before the page it shows, as
    // the host does it.
    host::ExportWindow window(*page, c.title, [&] { return ++runs == 2; });
    window.show();
    EXPECT_EQ(LayoutProblems(window), "");
    SaveScreenshot(window, c.picture);
    QPushButton* export_button = nullptr;
    // There is no break, so the last button with the caption wins. The caption includes its "&"
    // marker.
    for (auto* b : window.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(c.export_caption)) export_button = b;
    ASSERT_NE(export_button, nullptr);
    QTest::mouseClick(export_button, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    QTest::mouseClick(export_button, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  // Checked after the window is destroyed, so destruction added no third run.
  EXPECT_EQ(runs, 2);
  shown.exporter().DestroyPage();
}

// The language string becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(Languages, ExportWindowTest,
                         ::testing::Values(ExportWindowCase{kChinese, u"Tabulyx Excel 导出", "导出(&E)",
                                                            "export-window-Sheetwright"},
                                           ExportWindowCase{kEnglish, u"Tabulyx Excel Export", "&Export",
                                                            "export-window-Sheetwright.en"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace tabulyx::testing
