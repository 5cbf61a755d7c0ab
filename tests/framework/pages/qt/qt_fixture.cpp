#include "tests/framework/pages/qt/qt_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "framework/pages/qt/modal_dialog.h"

namespace tabulyx::testing {
namespace {

std::deque<QtDialogScript>& Scripts() {
  static std::deque<QtDialogScript> scripts;
  return scripts;
}

void RunQueued(QWidget& window, framework::pages::Dialog& dialog) {
  if (Scripts().empty()) {
    ADD_FAILURE() << "a dialog opened that no test expected: " << dialog.dialog_id();
    dialog.Press(framework::pages::kIdCancel);
    return;
  }
  QtDialogScript script = std::move(Scripts().front());
  Scripts().pop_front();
  script(window, dialog);
}

// The offscreen platform says on every window that it cannot pass size
// hints on; nothing to see there.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// One application for the program, on the offscreen platform with the
// fonts the machine has (Chinese text included).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreen);
    static int argc = 1;
    static char name[] = "qt_ui_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    framework::pages::qt::SetDialogShownHook(&RunQueued);
  }
  void TearDown() override {
    framework::pages::qt::SetDialogShownHook(nullptr);
    delete app_;
  }

 private:
  QApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void QueueQtDialog(QtDialogScript script) { Scripts().push_back(std::move(script)); }

size_t PendingQtDialogs() { return Scripts().size(); }

void WhenModalShows(std::function<void(QWidget& modal)> action) {
  auto poll = std::make_shared<std::function<void()>>();
  auto tries = std::make_shared<int>(0);
  // The poll holds itself between ticks; once done it lets itself go (the
  // copy the timer is running keeps it alive until it returns).
  *poll = [action, poll, tries] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      action(*modal);
      *poll = nullptr;
      return;
    }
    if (++*tries > 1000) {
      // Nothing showed within ten seconds: fail, and close what is open so
      // the test ends instead of waiting forever.
      ADD_FAILURE() << "no modal window showed";
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

void SaveScreenshot(QWidget& widget, const std::string& name) {
  const char* folder = std::getenv("TABULYX_SCREENSHOTS");
  const std::filesystem::path dir = folder && *folder ? folder : "page-screenshots";
  std::filesystem::create_directories(dir);
  // A message box sizes itself; other windows are shrunk to their layout.
  if (!qobject_cast<QMessageBox*>(&widget)) widget.adjustSize();
  QApplication::processEvents();  // the layout settles before the picture
  const QPixmap picture = widget.grab();
  EXPECT_TRUE(picture.save(QString::fromStdString((dir / (name + ".png")).string()))) << name;
}

std::string LayoutProblems(QWidget& window) {
  window.adjustSize();
  std::string problems;
  const QRect inside = window.rect();
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    const QRect where(w->mapTo(&window, QPoint(0, 0)), w->size());
    const std::string name = w->metaObject()->className() + std::string(" ") +
                             (qobject_cast<QAbstractButton*>(w)   ? qobject_cast<QAbstractButton*>(w)->text().toStdString()
                              : qobject_cast<QLabel*>(w)          ? qobject_cast<QLabel*>(w)->text().toStdString()
                                                                  : std::string());
    if (!inside.contains(where)) problems += name + ": outside the window\n";
    const bool has_text = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w);
    if (has_text && (w->width() < w->sizeHint().width() || w->height() < w->minimumSizeHint().height()))
      problems += name + ": cut off\n";
  }
  return problems;
}

}  // namespace tabulyx::testing
