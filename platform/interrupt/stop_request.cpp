/*
 * One process-wide atomic holds the stop request. 0 means none, a signal number means that signal
 * asked, and -1 means a request without a signal.
 */
#include "platform/interrupt/stop_request.h"

#include <atomic>

namespace tabulyx::interrupt {
namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

// Signal 0 is stored as -1 so the request still counts; StopSignal maps it back to 0.
void RequestStop(int signal) { g_signal.store(signal == 0 ? -1 : signal, std::memory_order_relaxed); }

// Relaxed order is enough: only the flag itself is read, no data published with it.
bool StopRequested() { return g_signal.load(std::memory_order_relaxed) != 0; }

int StopSignal() {
  const int signal = g_signal.load(std::memory_order_relaxed);
  return signal < 0 ? 0 : signal;
}

void ClearStopRequest() { g_signal.store(0, std::memory_order_relaxed); }

void ThrowIfStopRequested() {
  if (StopRequested()) throw StopRequestedError();
}

}  // namespace tabulyx::interrupt
