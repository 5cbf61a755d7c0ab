// Progress of long work (one step per table), reported to whoever listens:
// the command-line host draws it on a terminal, tests may record it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace tabulyx::ui {

// Called with the work's name, the steps done and the total (0 when the
// total is not known in advance).
using ProgressSink = std::function<void(const std::u16string& what, std::size_t done, std::size_t total)>;

// Installs the sink for the calling thread (an empty function removes it).
void SetProgressSink(ProgressSink sink);

// Reports progress to the calling thread's sink; does nothing without one.
void ReportProgress(const std::u16string& what, std::size_t done, std::size_t total);

}  // namespace tabulyx::ui
