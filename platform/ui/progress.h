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
// Each report is also a safe point to stop at: once a stop was requested
// (a signal) it throws interrupt::StopRequestedError.
void ReportProgress(const std::u16string& what, std::size_t done, std::size_t total);

// Whether the calling thread has a sink: work that would have to count its
// steps first (the tables of a streamed report) counts them only then.
bool ProgressShown();

}  // namespace tabulyx::ui
