/*
 * Keeps one progress sink per thread and checks for a stop request on every report, even without a
 * sink, before forwarding it.
 */
#include "platform/ui/progress.h"

#include "platform/interrupt/stop_request.h"

namespace tabulyx::ui {
namespace {
thread_local ProgressSink t_sink;
}

void SetProgressSink(ProgressSink sink) { t_sink = std::move(sink); }

void ReportProgress(const std::u16string& what, std::size_t done, std::size_t total) {
  interrupt::ThrowIfStopRequested();
  if (t_sink) t_sink(what, done, total);
}

bool ProgressShown() { return static_cast<bool>(t_sink); }

}  // namespace tabulyx::ui
