// export --gui: the exporter's property page in a window with Export and
// Cancel, questions and problems as message boxes.
#pragma once
#include <functional>
#include <ostream>

#include "tools/tabulyx-export/exporter_client.h"

namespace tabulyx::host {

enum class GuiOutcome {
  Exported,     // Export pressed and the export succeeded
  Closed,       // the window was closed without an export
  Unavailable,  // no window could be shown (reason written to `err`)
};

// Shows the window; Export runs `run_export`, which exports (the page has
// been applied by then). A failed export leaves the window open, its
// description shown in a box unless the exporter showed one itself.
GuiOutcome ShowExportWindow(ExporterClient& exporter, const std::function<CallResult()>& run_export,
                            std::ostream& err);

}  // namespace tabulyx::host
