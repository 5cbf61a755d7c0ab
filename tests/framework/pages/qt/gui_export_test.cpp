// export --gui as the host runs it: the Flatwright exporter created from
// its library, its page in the export window, the user's clicks, and what
// the export writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/com/bstr.h"
#include "tests/framework/pages/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"
#include "tools/tabulyx-export/export_window_qt.h"
#include "tools/tabulyx-export/gui.h"

namespace tabulyx::testing {
namespace {

using host::GuiOutcome;

QPushButton* ButtonCaptioned(QWidget& window, const char* caption) {
  for (auto* b : window.findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8(caption)) return b;
  ADD_FAILURE() << "no button " << caption;
  return nullptr;
}

class GuiExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::ExporterClient::Create(u"Flatwright.Export", exporter_).ok());
    tables_ = com::Widen(ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/text_worked_example.xml"));
  }
  GuiOutcome Show() {
    return host::ShowExportWindow(*exporter_, [&] { return exporter_->Export(tables_); }, err_);
  }
  // The user saves to `path` (no viewer launched) and presses Export.
  static void SaveTo(QWidget& modal, const std::string& path) {
    auto* window = dynamic_cast<host::ExportWindow*>(&modal);
    ASSERT_NE(window, nullptr);
    framework::pages::qt::FormWidget& page = window->page_widget();
    qobject_cast<QCheckBox*>(page.WidgetFor(205))->click();  // launch the viewer: off
    qobject_cast<QCheckBox*>(page.WidgetFor(204))->click();  // save to file: on
    QTest::keyClicks(qobject_cast<QLineEdit*>(page.WidgetFor(202)), QString::fromStdString(path));
    ButtonCaptioned(*window, "导出(&E)")->click();
  }

  ScopedUserLanguage chinese_{kChinese};  // the buttons are found by their Chinese captions
  TempDir dir_;
  std::unique_ptr<host::ExporterClient> exporter_;
  std::u16string tables_;
  std::ostringstream err_;
};

TEST_F(GuiExportTest, ExportWritesTheFileThePageNames) {
  WhenModalShows([&](QWidget& modal) { SaveTo(modal, dir_.File("report")); });
  EXPECT_EQ(Show(), GuiOutcome::Exported);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("report.csv")));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(GuiExportTest, AFailureIsShownOnceAndTheWindowStaysOpenUntilCancel) {
  int boxes = 0;
  std::function<void(QWidget&)> close_box = [&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      ++boxes;
      EXPECT_TRUE(box->text().contains("missing")) << box->text().toStdString();
      box->button(QMessageBox::Ok)->click();
      WhenModalShows(close_box);
      return;
    }
    ButtonCaptioned(modal, "取消")->click();  // back in the window
  };
  WhenModalShows([&](QWidget& modal) {
    WhenModalShows(close_box);
    // The exporter's folder message comes as a box while Export runs.
    SaveTo(modal, dir_.File("missing/report.csv"));
  });
  EXPECT_EQ(Show(), GuiOutcome::Closed);
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(err_.str().find("missing"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace tabulyx::testing
