#include "platform/ui/progress.h"

namespace tabulyx::ui {
namespace {
thread_local ProgressSink t_sink;
}

void SetProgressSink(ProgressSink sink) { t_sink = std::move(sink); }

void ReportProgress(const std::u16string& what, std::size_t done, std::size_t total) {
  if (t_sink) t_sink(what, done, total);
}

}  // namespace tabulyx::ui
