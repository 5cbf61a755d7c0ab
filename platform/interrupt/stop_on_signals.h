// While alive, SIGINT, SIGTERM and SIGHUP request a stop (see
// stop_request.h) instead of ending the process at once, so that the work
// can clean up after itself; the previous handlers come back afterwards.
#pragma once
#include <signal.h>

namespace tabulyx::interrupt {

class StopOnSignals {
 public:
  // Clears an earlier request and installs the handlers.
  StopOnSignals();
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

 private:
  struct sigaction previous_[3];
};

}  // namespace tabulyx::interrupt
