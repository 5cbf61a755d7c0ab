// Progress drawn on a terminal: "Writing table 12 of 2000" on one line in
// the user's language, redrawn at most ten times a second and cleared when
// the work ends; or, for a program reading it, one line a report, always
// in the same words.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace tabulyx::host {

// A progress line for a program: "Writing table 12 of 2000", the step as
// the exporter names it, whatever the user's language.
std::string ProgressLine(const std::u16string& what, size_t done, size_t total);
// The same for a person, in the user's language.
std::string ProgressShown(const std::u16string& what, size_t done, size_t total);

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
