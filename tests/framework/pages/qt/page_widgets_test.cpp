// The pages and dialogs of the five deliverables as Qt widgets: driven by
// clicks and typing, read back from the store, and photographed.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "deliverables/flatwright/pages/custom_delimiter_dialog.h"
#include "framework/pages/qt/form_widget.h"
#include "framework/pages/qt/qt_page_services.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/pages/page_fixture.h"
#include "tests/framework/pages/qt/qt_fixture.h"

namespace tabulyx::testing {
namespace {

using framework::pages::Dialog;
using framework::pages::qt::FormWidget;

// Control ids for one deliverable: the save-to-file check box, the path edit, and the button that
// opens the advanced dialog. The deliverable name also chooses which exporter ShownPage loads.
struct PageIds {
  std::string deliverable;
  int save_check, save_edit, advanced;
};
// Test names and failures name the deliverable.
void PrintTo(const PageIds& c, std::ostream* os) { *os << c.deliverable; }

// One row per deliverable. The ids differ between pages; for example, the save check box is 204 on
// Flatwright and 209 on Webwright.
const PageIds kPages[] = {{"Flatwright", 204, 202, 214},
                          {"Webwright", 209, 201, 219},
                          {"Docwright", 208, 203, 218},
                          {"Sheetwright", 210, 202, 219},
                          {"Slidewright", 210, 201, 218}};

template <typename W>
W* Widget(FormWidget& view, int id) {
  W* w = qobject_cast<W*>(view.WidgetFor(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

class PageWidgetTest : public ::testing::TestWithParam<PageIds> {
 protected:
  // Members initialise in declaration order. window_ exists before services_ takes it as parent,
  // and the page is created only after shown_ has loaded the Chinese exporter.
  PageWidgetTest() : services_(&window_), shown_(GetParam().deliverable, kChinese) {
    page_ = shown_.exporter().CreatePage(&services_);
    view_ = new FormWidget(*page_);
    (new QVBoxLayout(&window_))->addWidget(view_);
    window_.show();
  }
  // A queued dialog script that never ran fails the test here.
  ~PageWidgetTest() override {
    EXPECT_EQ(PendingQtDialogs(), 0u);
    delete view_;  // before its page
    shown_.exporter().DestroyPage();
  }

  // Declared first, so it is destroyed last, after services_ and shown_.
  QWidget window_;
  framework::pages::qt::QtPageServices services_;
  ShownPage shown_;
  framework::pages::PropertyPage* page_ = nullptr;
  FormWidget* view_ = nullptr;
};

TEST_P(PageWidgetTest, ClickingSaveToFileAndTypingAPathReachesTheSettings) {
  auto* check = Widget<QCheckBox>(*view_, GetParam().save_check);
  auto* edit = Widget<QLineEdit>(*view_, GetParam().save_edit);
  ASSERT_TRUE(check && edit);
  EXPECT_TRUE(edit->isReadOnly());
  // Clicks near the left edge at mid height rather than at the widget's centre.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
  EXPECT_TRUE(check->isChecked());
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(window_.focusWidget(), edit);
  QTest::keyClicks(edit, "out/report.txt");
  // The typed relative path is stored made absolute against the current directory.
  const auto expected = std::filesystem::current_path() / "out/report.txt";
  EXPECT_EQ(shown_.Setting(u"Destination"), com::Widen(expected.string()));
  // A put refreshes the widgets.
  ASSERT_EQ(shown_.Put({{u"Destination", u""}}), com::S_OK);
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(edit->text(), "");
}

TEST_P(PageWidgetTest, TheAdvancedDialogStoresOnOkAndNothingOnEscape) {
  // The first check box of the dialog, flipped by a click.
  std::u16string before = shown_.Setting(u"UseVariableLabels");
  QueueQtDialog([](QWidget& window, Dialog& dialog) {
    EXPECT_EQ(window.windowTitle().toStdU16String(), dialog.caption());
    auto* combo = window.findChild<QComboBox*>();  // the variables box comes first
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  // The click opens the dialog modally, and the queued script runs once it shows.
  QTest::mouseClick(Widget<QPushButton>(*view_, GetParam().advanced), Qt::LeftButton);
  EXPECT_EQ(shown_.Setting(u"UseVariableLabels"), before);

  // The same choice confirmed with the Chinese OK caption stores "0".
  QueueQtDialog([](QWidget& window, Dialog&) {
    auto* combo = window.findChild<QComboBox*>();
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QPushButton* ok = nullptr;
    for (auto* b : window.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8("确定")) ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  QTest::mouseClick(Widget<QPushButton>(*view_, GetParam().advanced), Qt::LeftButton);
  EXPECT_EQ(shown_.Setting(u"UseVariableLabels"), u"0");
}

// Every page and its advanced dialog: nothing cut off, nothing outside, and
// a picture of each for the documentation.
TEST_P(PageWidgetTest, PagesAndDialogsShowEveryTextWhole) {
  const std::string name = GetParam().deliverable;
  EXPECT_EQ(LayoutProblems(window_), "") << name << " page";
  SaveScreenshot(window_, name + "-page");
  QueueQtDialog([name](QWidget& window, Dialog& dialog) {
    EXPECT_EQ(LayoutProblems(window), "") << name << " advanced dialog";
    SaveScreenshot(window, name + "-advanced");
    // The dialog is closed through the framework with Cancel, so nothing is stored.
    dialog.Press(framework::pages::kIdCancel);
  });
  QTest::mouseClick(Widget<QPushButton>(*view_, GetParam().advanced), Qt::LeftButton);
}

// The same in English, pictured beside the Chinese ones.
TEST_P(PageWidgetTest, EnglishPagesAndDialogsShowEveryTextWholeAndNoChinese) {
  // Builds its own English page and window beside the fixture's Chinese one, and tears them down
  // in the same order: view, then page.
  const std::string name = GetParam().deliverable;
  QWidget window;
  framework::pages::qt::QtPageServices services(&window);
  ShownPage shown(name, kEnglish);
  auto* page = shown.exporter().CreatePage(&services);
  auto* view = new FormWidget(*page);
  (new QVBoxLayout(&window))->addWidget(view);
  window.show();
  EXPECT_EQ(LayoutProblems(window), "") << name << " page";
  // Every child that has a "text" property is checked for Han characters. Widgets without that
  // property give an invalid QVariant and are skipped.
  for (auto* label : window.findChildren<QWidget*>()) {
    const QVariant text = label->property("text");
    if (!text.isValid()) continue;
    EXPECT_FALSE(HasHan(text.toString().toStdU16String())) << text.toString().toStdString();
  }
  SaveScreenshot(window, name + "-page.en");
  QueueQtDialog([name](QWidget& dialog_window, Dialog& dialog) {
    EXPECT_FALSE(HasHan(dialog_window.windowTitle().toStdU16String()));
    EXPECT_EQ(LayoutProblems(dialog_window), "") << name << " advanced dialog";
    SaveScreenshot(dialog_window, name + "-advanced.en");
    dialog.Press(framework::pages::kIdCancel);
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(view->WidgetFor(GetParam().advanced)), Qt::LeftButton);
  EXPECT_EQ(PendingQtDialogs(), 0u);
  delete view;  // before its page
  shown.exporter().DestroyPage();
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PageWidgetTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return info.param.deliverable; });

// The custom delimiter dialog in each language: its caption, the boxes
// updating each other, OK storing the character.
struct CustomDelimiterCase {
  const char* language;
  const char* caption;
  const char* semicolon;
  const char* picture;
};

class CustomDelimiterWidgetTest : public ::testing::TestWithParam<CustomDelimiterCase> {};

TEST_P(CustomDelimiterWidgetTest, TypingASemicolonShowsItsCodeAndOkStoresIt) {
  const CustomDelimiterCase c = GetParam();
  QWidget window;
  framework::pages::qt::QtPageServices services(&window);
  ShownPage shown("Flatwright", c.language);
  auto* page = shown.exporter().CreatePage(&services);
  auto* view_widget = new FormWidget(*page);
  FormWidget& view = *view_widget;
  (new QVBoxLayout(&window))->addWidget(view_widget);
  window.show();
  QueueQtDialog([c](QWidget& advanced, Dialog& dialog) {
    QueueQtDialog([c](QWidget& custom, Dialog& dialog) {
      EXPECT_EQ(custom.windowTitle(), QString::fromUtf8(c.caption));
      auto* character = qobject_cast<QLineEdit*>(
          custom.findChild<FormWidget*>()->WidgetFor(deliverables::CCustomDelimiterDlg::kCharacterBox));
      auto* hexadecimal = qobject_cast<QLineEdit*>(
          custom.findChild<FormWidget*>()->WidgetFor(deliverables::CCustomDelimiterDlg::kHexadecimalBox));
      QTest::keyClicks(character, ";");
      // The hexadecimal box follows the typed character, showing ';' as four upper-case hex
      // digits.
      EXPECT_EQ(hexadecimal->text(), "003B");
      EXPECT_EQ(LayoutProblems(custom), "");
      SaveScreenshot(custom, c.picture);
      // Return triggers OK because it is the default button.
      QTest::keyClick(character, Qt::Key_Return);  // OK is the default button
    });
    auto* field = qobject_cast<QComboBox*>(advanced.findChild<FormWidget*>()->WidgetFor(201));
    ASSERT_NE(field, nullptr);
    // The custom entry is the last in the list. After the custom dialog's OK, the box shows the
    // semicolon by its localised name.
    const int custom_entry = field->count() - 1;
    field->setCurrentIndex(custom_entry);
    emit field->activated(custom_entry);
    EXPECT_EQ(field->currentText(), QString::fromUtf8(c.semicolon));
    dialog.Press(framework::pages::kIdOk);
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(view.WidgetFor(214)), Qt::LeftButton);
  EXPECT_EQ(PendingQtDialogs(), 0u);
  // Stored as the decimal character code: ';' is 0x3B, which is 59.
  EXPECT_EQ(shown.Setting(u"FieldDelimiter"), u"59");
  delete view_widget;  // before its page
  shown.exporter().DestroyPage();
}

INSTANTIATE_TEST_SUITE_P(Languages, CustomDelimiterWidgetTest,
                         ::testing::Values(CustomDelimiterCase{kChinese, "自定义分隔符", "分号",
                                                               "Flatwright-custom-delimiter"},
                                           CustomDelimiterCase{kEnglish, "Custom Delimiter", "Semicolon",
                                                               "Flatwright-custom-delimiter.en"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace tabulyx::testing
