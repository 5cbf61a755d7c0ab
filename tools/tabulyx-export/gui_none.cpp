// export --gui in a build without Qt.
#include "tools/tabulyx-export/gui.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {

GuiOutcome ShowExportWindow(ExporterClient&, const std::function<CallResult()>&, std::ostream& err) {
  err << "tabulyx-export: " << Text(Say::kGuiNeedsQt) << "\n";
  return GuiOutcome::Unavailable;
}

}  // namespace tabulyx::host
