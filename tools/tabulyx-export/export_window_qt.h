// The window of an interactive export: the exporter's property page with
// Export and Cancel buttons under it and a status line that shows the
// export's progress.
#pragma once
#include <functional>
#include <string>

#include <QDialog>
#include <QLabel>

#include "framework/pages/property_page.h"
#include "framework/pages/qt/form_widget.h"

namespace tabulyx::host {

class ExportWindow : public QDialog {
 public:
  // `run_export` performs the export; the window closes when it returns
  // true and stays open (for the user to correct the settings) otherwise.
  ExportWindow(framework::pages::PropertyPage& page, const std::u16string& title, std::function<bool()> run_export,
               QWidget* parent = nullptr);

  framework::pages::qt::FormWidget& page_widget() { return *page_widget_; }
  // Export pressed.
  void StartExport();

 private:
  framework::pages::qt::FormWidget* page_widget_;
  QLabel* status_;
  std::function<bool()> run_export_;
};

}  // namespace tabulyx::host
