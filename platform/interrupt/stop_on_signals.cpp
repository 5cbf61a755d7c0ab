#include "platform/interrupt/stop_on_signals.h"

#include "platform/interrupt/stop_request.h"

namespace tabulyx::interrupt {
namespace {

extern "C" void OnStopSignal(int signal) { RequestStop(signal); }

}  // namespace

StopOnSignals::StopOnSignals() {
  ClearStopRequest();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on: the work notices the request at its
  // next safe point, not in the middle of a write.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopOnSignals::~StopOnSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

}  // namespace tabulyx::interrupt
