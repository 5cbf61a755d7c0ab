/*
 * Builds a one-line JSON record of a saved chart and appends it to the file named by the journal
 * environment variable. JournalLine assembles the object field by field, and AppendField places
 * the comma separators. AppendSeries nests each series inside that object. AppendToJournal opens,
 * writes and closes the file for every line, so no descriptor is kept between calls.
 */
#include "platform/chart/chart_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/chart/json_text.h"

namespace tabulyx::chart {
namespace {

// Writes a quoted key and a colon, preceded by ", " unless the object has just opened. `out` must
// not be empty; every caller ensures this by starting it with '{'.
void AppendField(std::string& out, const char* name) {
  if (out.back() != '{') out += ", ";
  AppendJsonString(out, name);
  out += ": ";
}

void AppendText(std::string& out, const char* name, std::string_view text) {
  AppendField(out, name);
  AppendJsonString(out, text);
}

void AppendSeries(std::string& out, const Series& series) {
  out += '{';
  AppendText(out, "name", series.name);
  AppendField(out, "categories");
  out += '[';
  for (size_t i = 0; i < series.categories.size(); ++i) {
    if (i) out += ", ";
    AppendJsonString(out, series.categories[i]);
  }
  out += ']';
  AppendField(out, "values");
  out += '[';
  for (size_t i = 0; i < series.values.size(); ++i) {
    if (i) out += ", ";
    AppendJsonNumber(out, series.values[i]);
  }
  out += "]}";
}

}  // namespace

std::string JournalLine(const ChartModel& model, std::string_view file, std::string_view filter, int width,
                        int height) {
  std::string out = "{";
  AppendText(out, "file", file);
  AppendText(out, "filter", filter);
  AppendField(out, "width");
  out += std::to_string(width);
  AppendField(out, "height");
  out += std::to_string(height);
  AppendField(out, "type");
  out += std::to_string(model.type);
  AppendText(out, "title", model.title);
  AppendText(out, "category_axis_title", model.category_axis_title);
  AppendText(out, "value_axis_title", model.value_axis_title);
  AppendText(out, "number_format", model.number_format_text);
  AppendField(out, "minimum");
  AppendJsonNumber(out, model.minimum);
  AppendField(out, "maximum");
  AppendJsonNumber(out, model.maximum);
  AppendField(out, "legend");
  // The legend is a nested object written by hand, because its two keys are fixed texts that never
  // need escaping.
  out += "{\"shown\": ";
  out += model.legend_shown ? "true" : "false";
  out += ", \"position\": " + std::to_string(model.legend_position) + "}";
  AppendField(out, "series");
  out += '[';
  for (size_t i = 0; i < model.series.size(); ++i) {
    if (i) out += ", ";
    AppendSeries(out, model.series[i]);
  }
  // Closing the object and adding the newline here makes each record exactly one line, which
  // AppendToJournal then writes whole.
  out += "]}\n";
  return out;
}

void AppendToJournal(const std::string& line) {
  const char* path = std::getenv(kJournalVariable);
  // An unset or empty variable turns the journal off.
  if (!path || !*path) return;
  // O_APPEND places every write at the current end even when several processes share the file. The
  // 0666 mode is further narrowed by the umask, and O_CLOEXEC keeps the descriptor out of child
  // processes.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // One write: appends of a line are not interleaved with other writers'.
  const ssize_t written = ::write(fd, line.data(), line.size());
  (void)written;
  ::close(fd);
}

}  // namespace tabulyx::chart
