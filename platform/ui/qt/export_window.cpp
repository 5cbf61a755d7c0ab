// The page window with Export and Cancel.
#include "platform/ui/qt/export_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/progress.h"

namespace tabulyx::ui::qt {

// Stacks the page form, a hidden status line and the Export and Cancel buttons. Export is the
// default button, and Cancel closes the window by rejecting it.
ExportWindow::ExportWindow(framework::pages::PropertyPage& page, const std::u16string& title,
                           std::function<bool()> run_export, QWidget* parent)
    : QDialog(parent), run_export_(std::move(run_export)) {
  setWindowTitle(ToQString(title));
  auto* layout = new QVBoxLayout(this);
  page_widget_ = new FormWidget(page, this);
  layout->addWidget(page_widget_);
  status_ = new QLabel(this);
  status_->hide();
  layout->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* export_button = new QPushButton(QString::fromUtf8("导出(&E)"), this);
  export_button->setDefault(true);
  auto* cancel_button = new QPushButton(QString::fromUtf8("取消"), this);
  buttons->addWidget(export_button);
  buttons->addWidget(cancel_button);
  layout->addLayout(buttons);
  // A fixed size constraint makes the window resize to fit when the status line appears or
  // disappears.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(export_button, &QPushButton::clicked, this, [this] { StartExport(); });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportWindow::StartExport() {
  // Disabling the whole window blocks clicks during the export, including a second click on
  // Export.
  setEnabled(false);
  // Long exports report tables as they go; the window shows them and stays
  // drawn, but takes no input until the export is over.
  SetProgressSink([this](const std::u16string& what, size_t done, size_t total) {
    QString line = ToQString(what) + " " + QString::number(done);
    if (total > 0) line += " / " + QString::number(total);
    status_->setText(line);
    status_->show();
    // Because the export runs on this thread, this lets the window repaint between reports while
    // still dropping user input.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  const bool done = run_export_();
  // The sink captures `this`, so it is removed before the window can go away.
  SetProgressSink({});
  status_->clear();
  status_->hide();
  setEnabled(true);
  // A failed export leaves the window open and enabled so the user can try again or cancel.
  if (done) accept();
}

}  // namespace tabulyx::ui::qt
