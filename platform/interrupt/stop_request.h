// A request to stop the work in progress, made by a signal (Ctrl-C, a
// closed terminal, a kill). Long work looks at it at its safe points (each
// table, each write) and stops there; an export that stops leaves the
// user's files as it found them.
#pragma once
#include <exception>

namespace tabulyx::interrupt {

// Records the request; safe to call from a signal handler.
void RequestStop(int signal);
// Whether a stop was requested since the last ClearStopRequest.
bool StopRequested();
// The signal that asked for the stop, 0 when none did.
int StopSignal();
void ClearStopRequest();

// Thrown at a safe point once a stop was requested: it unwinds the work
// back to whoever started it.
class StopRequestedError : public std::exception {
 public:
  const char* what() const noexcept override { return "The work was interrupted"; }
};

// A safe point: throws StopRequestedError when a stop was requested.
void ThrowIfStopRequested();

}  // namespace tabulyx::interrupt
