// File dialogs and modal dialogs for the pages.
#include "framework/pages/qt/qt_page_services.h"

#include <QFileDialog>

#include "framework/pages/file_filter.h"
#include "framework/pages/qt/form_widget.h"
#include "framework/pages/qt/modal_dialog.h"
#include "platform/ui/qt/qt_text.h"

namespace tabulyx::framework::pages::qt {

using ui::qt::FromQString;
using ui::qt::ToQString;

QStringList NameFilters(const std::u16string& filter) {
  QStringList filters;
  for (const auto& f : ParseFileFilter(filter)) {
    QStringList patterns;
    for (const auto& p : f.patterns) patterns << ToQString(p);
    filters << ToQString(f.label) + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

std::optional<std::u16string> QtPageServices::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog(parent_, QString(), ToQString(request.initial_folder));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving asks for a file that may not exist yet, in a folder that does;
  // the export itself decides about replacing an existing file.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(NameFilters(request.filter));
  if (!request.default_extension.empty()) dialog.setDefaultSuffix(ToQString(request.default_extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQString(dialog.selectedFiles().first());
}

void QtPageServices::RunDialog(Dialog& dialog) { RunModalDialog(dialog, parent_); }

}  // namespace tabulyx::framework::pages::qt
