// The page window with Export and Cancel.
#include "tools/tabulyx-export/export_window_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/progress.h"
#include "platform/ui/qt/qt_text.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/terminal_progress.h"

namespace tabulyx::host {

using ui::qt::ToQString;

ExportWindow::ExportWindow(framework::pages::PropertyPage& page, const std::u16string& title,
                           std::function<bool()> run_export, QWidget* parent)
    : QDialog(parent), run_export_(std::move(run_export)) {
  setWindowTitle(ToQString(title));
  // Every widget and layout gets this window as its parent, so Qt deletes them along with it.
  auto* layout = new QVBoxLayout(this);
  page_widget_ = new framework::pages::qt::FormWidget(page, this);
  layout->addWidget(page_widget_);
  status_ = new QLabel(this);
  status_->hide();
  layout->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* export_button = new QPushButton(QString::fromStdString(Text(Say::kExportButton)), this);
  export_button->setDefault(true);
  auto* cancel_button = new QPushButton(QString::fromStdString(Text(Say::kCancelButton)), this);
  buttons->addWidget(export_button);
  buttons->addWidget(cancel_button);
  layout->addLayout(buttons);
  // A fixed size follows the preferred size, so the dialog grows and shrinks as the status line is
  // shown or hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Export goes through StartExport rather than accept, so the window closes only after a
  // successful export.
  connect(export_button, &QPushButton::clicked, this, [this] { StartExport(); });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportWindow::StartExport() {
  // Disabling the whole dialog blocks a second press while run_export_ runs on this thread.
  setEnabled(false);
  // Long exports report tables as they go; the window shows them and stays
  // drawn, but takes no input until the export is over.
  ui::SetProgressSink([this](const std::u16string& what, size_t done, size_t total) {
    status_->setText(QString::fromStdString(ProgressShown(what, done, total)));
    status_->show();
    // Redraws the window without taking user input, so the label updates during the blocking
    // export.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  const bool done = run_export_();
  // Removes the sink before the window may close, so later progress reports no longer reach this
  // window's label.
  ui::SetProgressSink({});
  status_->clear();
  status_->hide();
  setEnabled(true);
  // After a failure the window stays open and enabled for another try.
  if (done) accept();
}

}  // namespace tabulyx::host
