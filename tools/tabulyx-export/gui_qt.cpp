// export --gui with the Qt front end.
#include <cstdlib>
#include <memory>

#include <QApplication>

#include "framework/export/export_object.h"
#include "platform/resources/string_table.h"
#include "platform/com/bstr.h"
#include "framework/pages/qt/qt_page_services.h"
#include "platform/ui/qt/qt_message_boxes.h"
#include "tools/tabulyx-export/export_window_qt.h"
#include "tools/tabulyx-export/gui.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {
namespace {

// Qt aborts the process when it cannot reach a display; say so instead.
bool DisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

GuiOutcome ShowExportWindow(ExporterClient& exporter, const std::function<CallResult()>& run_export,
                            std::ostream& err) {
  // A host that runs Qt already (a test) shares its application.
  std::unique_ptr<QApplication> application;
  if (!QApplication::instance()) {
    if (!DisplayAvailable()) {
      err << "tabulyx-export: " << Text(Say::kGuiNeedsDisplay) << "\n";
      return GuiOutcome::Unavailable;
    }
    static int argc = 1;
    static char program[] = "tabulyx-export";
    static char* argv[] = {program, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
  }

  ui::qt::QtMessageBoxes boxes;
  framework::pages::qt::QtPageServices services;
  framework::pages::PropertyPage* page = nullptr;
  if (CallResult r = exporter.SetMessageBoxes(&boxes); !r.ok()) {
    err << "tabulyx-export: " << r.description << "\n";
    return GuiOutcome::Unavailable;
  }
  if (CallResult r = exporter.CreatePage(&services, &page); !r.ok()) {
    err << "tabulyx-export: " << r.description << "\n";
    return GuiOutcome::Unavailable;
  }
  // The window is titled like the exporter's message boxes.
  const framework::DeliverableInfo& info = page->context().owner.info();
  const std::u16string title = res::LoadModuleString(info.module.module, info.caption_id);

  bool exported = false;
  {
    // The window's form widget lets go of the page when it is destroyed, so
    // the window goes first.
    ExportWindow window(*page, title, [&] {
      const int boxes_before = boxes.shown();
      CallResult result = run_export();
      if (result.ok()) return exported = true;
      err << "tabulyx-export: " << result.description << "\n";
      if (boxes.shown() == boxes_before)
        boxes.Show(com::Widen(result.description), title, ui::MB_ICONEXCLAMATION | ui::MB_OK);
      return false;
    });
    window.exec();
  }
  exporter.DestroyPage();
  exporter.SetMessageBoxes(nullptr);
  return exported ? GuiOutcome::Exported : GuiOutcome::Closed;
}

}  // namespace tabulyx::host
