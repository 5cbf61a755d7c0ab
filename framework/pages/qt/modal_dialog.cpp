// Running a dialog model in a QDialog.
#include "framework/pages/qt/modal_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/pages/qt/form_widget.h"
#include "platform/ui/qt/qt_text.h"

namespace tabulyx::framework::pages::qt {

using ui::qt::ToQString;

namespace {
// There is one hook for the whole process; it applies to every dialog run after it is set.
DialogShownHook g_hook = nullptr;
}  // namespace

void SetDialogShownHook(DialogShownHook hook) { g_hook = hook; }

// The window lives only while exec runs. The model decides when it closes: after any sync that
// leaves the result no longer Open, exec returns 1 for Ok and 0 otherwise. Escape and the close
// button go through the model's Cancel, but only while the dialog is still Open. The hook is
// queued to run once the event loop has started.
void RunModalDialog(Dialog& dialog, QWidget* parent) {
  QDialog window(parent ? parent : QApplication::activeWindow());
  window.setWindowTitle(ToQString(dialog.caption()));
  auto* layout = new QVBoxLayout(&window);
  auto* view = new FormWidget(dialog, &window);
  layout->addWidget(view);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  view->SetAfterSync([&] {
    if (dialog.result() != DialogResult::Open) window.done(dialog.result() == DialogResult::Ok ? 1 : 0);
  });
  QObject::connect(&window, &QDialog::rejected, [&] {
    if (dialog.result() == DialogResult::Open) dialog.Press(kIdCancel);
  });
  if (g_hook) {
    DialogShownHook hook = g_hook;
    QTimer::singleShot(0, &window, [&window, &dialog, hook] { hook(window, dialog); });
  }
  window.exec();
}

}  // namespace tabulyx::framework::pages::qt
