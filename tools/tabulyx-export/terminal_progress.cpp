/*
 * Shows exporter progress on a terminal stream by installing a process-wide progress sink for the
 * object's lifetime. In line mode, each report becomes one line in the exporters' own wording for
 * a program to read. Otherwise a single line is rewritten in place with a carriage return, in the
 * user's language, at most once every 100 ms except for the final step. The destructor removes the
 * sink and blanks the in-place line.
 */
#include "tools/tabulyx-export/terminal_progress.h"

#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/com/bstr.h"
#include "platform/ui/progress.h"
#include "tools/tabulyx-export/host_texts.h"

namespace tabulyx::host {

// ("Writing table", 3, 10) gives "Writing table 3 of 10". With a total of 2 and done at 3, the
// total is dropped: "Writing table 3".
std::string ProgressLine(const std::u16string& what, size_t done, size_t total) {
  std::string text = com::Narrow(what) + " " + std::to_string(done);
  // A total counted beforehand may be short of what a report holds.
  if (total >= done) text += " of " + std::to_string(total);
  return text;
}

std::string ProgressShown(const std::u16string& what, size_t done, size_t total) {
  // Only "Writing table" is translated; other step names pass through unchanged.
  const std::string step = what == u"Writing table" ? Text(Say::kWritingTable) : com::Narrow(what);
  if (total < done) return step + " " + std::to_string(done);
  return Text(Say::kProgressOf, {step, std::to_string(done), std::to_string(total)});
}

struct TerminalProgress::Line {
  std::FILE* stream;
  bool as_lines = false;
  std::chrono::steady_clock::time_point last{};
  size_t width = 0;  // of the text on the line now
};

TerminalProgress::TerminalProgress(std::FILE* stream, bool quiet, bool as_lines) {
  // Line mode installs a sink even when quiet or not writing to a terminal. Otherwise, quiet or a
  // non-terminal stream means no sink.
  if (!as_lines && (quiet || !::isatty(::fileno(stream)))) return;
  // The sink holds its own copy of the shared Line, so the state lives as long as the sink does.
  line_ = std::make_shared<Line>(Line{stream, as_lines});
  ui::SetProgressSink([line = line_](const std::u16string& what, size_t done, size_t total) {
    const auto now = std::chrono::steady_clock::now();
    // Width stays 0 in line mode, so every line is printed. In place, the first report and the
    // final step (done == total) always show, and reports in between are dropped within 100 ms of
    // the last one.
    if (line->width > 0 && now - line->last < std::chrono::milliseconds(100) && done != total) return;
    line->last = now;
    // Lines for a program stay as the exporters name their steps; a person
    // reads them in the user's language.
    std::string text = line->as_lines ? ProgressLine(what, done, total) : ProgressShown(what, done, total);
    if (line->as_lines) {
      std::fprintf(line->stream, "%s\n", text.c_str());
      std::fflush(line->stream);
      return;
    }
    // Spaces cover what is left of a longer earlier text. A previous width of 20 and a new text of
    // 15 give 5 spaces.
    const size_t padding = line->width > text.size() ? line->width - text.size() : 0;
    std::fprintf(line->stream, "\r%s%*s", text.c_str(), static_cast<int>(padding), "");
    std::fflush(line->stream);
    // The width is counted in bytes of the UTF-8 text.
    line->width = text.size();
  });
}

TerminalProgress::~TerminalProgress() {
  if (!line_) return;
  // The sink is removed first so that no report can redraw the line after it has been blanked.
  ui::SetProgressSink({});
  if (!line_->as_lines && line_->width > 0) {
    // The line is overwritten with spaces and the cursor is returned to its start, so later output
    // begins at column 0.
    std::fprintf(line_->stream, "\r%*s\r", static_cast<int>(line_->width), "");
    std::fflush(line_->stream);
  }
}

}  // namespace tabulyx::host
