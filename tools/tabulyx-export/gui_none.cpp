// export --gui in a build without Qt.
#include "tools/tabulyx-export/gui.h"

namespace tabulyx::host {

GuiOutcome ShowExportWindow(ExporterClient&, const std::function<CallResult()>&, std::ostream& err) {
  err << "tabulyx-export: --gui needs a build with Qt 6 widgets (qt6-base-dev); use --interactive for the terminal\n";
  return GuiOutcome::Unavailable;
}

}  // namespace tabulyx::host
