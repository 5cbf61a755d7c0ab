// Progress drawn on a terminal: "Writing table 12 of 2000" on one line,
// redrawn at most ten times a second and cleared when the work ends.
#pragma once
#include <cstdio>
#include <memory>

namespace tabulyx::host {

class TerminalProgress {
 public:
  // Draws on `stream` (standard error) for the calling thread's progress
  // reports while it lives, when `stream` is a terminal and not `quiet`.
  TerminalProgress(std::FILE* stream, bool quiet);
  // Clears the line.
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

 private:
  struct Line;
  std::shared_ptr<Line> line_;
};

}  // namespace tabulyx::host
