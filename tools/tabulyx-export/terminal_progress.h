// Progress drawn on a terminal: "Writing table 12 of 2000" on one line,
// redrawn at most ten times a second and cleared when the work ends; or,
// for a program reading it, one such line a report.
#pragma once
#include <cstdio>
#include <memory>

namespace tabulyx::host {

class TerminalProgress {
 public:
  // Draws on `stream` (standard error) for the calling thread's progress
  // reports while it lives, when `stream` is a terminal and not `quiet`;
  // with `as_lines`, writes lines whatever `stream` is.
  TerminalProgress(std::FILE* stream, bool quiet, bool as_lines = false);
  // Clears the line.
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

 private:
  struct Line;
  std::shared_ptr<Line> line_;
};

}  // namespace tabulyx::host
