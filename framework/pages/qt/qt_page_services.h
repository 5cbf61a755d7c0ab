// The page services of a Qt front end: Qt file dialogs with the string
// tables' filters, and dialog models run as modal Qt dialogs.
#pragma once
#include <QWidget>

#include "framework/pages/page_services.h"

namespace tabulyx::framework::pages::qt {

class QtPageServices : public PageServices {
 public:
  // Dialogs are owned by `parent` (null: the active window).
  explicit QtPageServices(QWidget* parent = nullptr) : parent_(parent) {}

  std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) override;
  void RunDialog(Dialog& dialog) override;

 private:
  QWidget* parent_;
};

// The name filters of a string table filter string, as QFileDialog takes
// them ("CSV 文件 (*.csv)", "所有文件 (*)").
QStringList NameFilters(const std::u16string& filter);

}  // namespace tabulyx::framework::pages::qt
