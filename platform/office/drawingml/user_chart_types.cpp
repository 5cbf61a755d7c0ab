/*
 * Finds a user chart template by name in a folder and applies it to a chart.
 * DefaultUserChartTypeFolder derives the folder from the environment. FindUserChartType first
 * validates the name, then tries an exact "<name>.crtx" and then a case-insensitive scan.
 * ApplyUserDefinedType chains the lookup, ReadChartTemplateFile and Chart::ApplyTemplate, stopping
 * at the first failure.
 */
#include "platform/office/drawingml/user_chart_types.h"

#include <cstdlib>

#include "platform/office/drawingml/chart_template_reader.h"

namespace tabulyx::office::drawingml {
namespace {

constexpr std::string_view kExtension = ".crtx";

// Only A–Z are folded, so bytes outside ASCII letters, including every byte of a UTF-8 multibyte
// character, must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Rejecting empty, ".", "..", any '/' and embedded NULs keeps name + ".crtx" a single entry inside
// the folder. The 255 limit counts the extension: a 250-character name gives 255 and passes, while
// a 251-character name is rejected.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.size() + kExtension.size() <= 255;
}

Status Unknown(std::string_view name, const std::filesystem::path& folder) {
  return Status::Failure(com::E_INVALIDARG, "There is no user-defined chart type \"" + std::string(name) +
                                                "\" (no " + std::string(name) + std::string(kExtension) + " in " +
                                                folder.string() + ")");
}

}  // namespace

std::filesystem::path DefaultUserChartTypeFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // Only an absolute XDG_DATA_HOME is used. A relative or empty one falls back to
  // $HOME/.local/share, and without HOME to /.local/share.
  if (data_home && *data_home == '/') {
    base = data_home;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
  }
  return base / "tabulyx" / "chart-types";
}

Status FindUserChartType(std::string_view name, const std::filesystem::path& folder,
                         std::filesystem::path& file) {
  if (!IsPlainFileName(name)) {
    return Status::Failure(com::E_INVALIDARG,
                           "\"" + std::string(name) + "\" cannot be the name of a user-defined chart type");
  }
  std::string wanted = std::string(name) + std::string(kExtension);
  std::error_code error;
  // The exact spelling is tried first to avoid reading the folder. An error here just counts as
  // "not found" and leads on to the scan.
  if (std::filesystem::is_regular_file(folder / wanted, error)) {
    file = folder / wanted;
    return {};
  }
  // An iterator error, such as a missing or unreadable folder, ends the scan quietly and the name
  // is reported as unknown. When several entries match and none matches exactly, the first one in
  // directory order wins.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (EqualsIgnoringAsciiCase(it->path().filename().string(), wanted) && it->is_regular_file(error)) {
      file = it->path();
      return {};
    }
  }
  return Unknown(name, folder);
}

// The chart is touched only after both the lookup and the read have succeeded.
Status ApplyUserDefinedType(Chart& chart, std::string_view name, const std::filesystem::path& folder) {
  std::filesystem::path file;
  TABULYX_RETURN_IF_FAILED(FindUserChartType(name, folder, file));
  ChartTemplate chart_template;
  TABULYX_RETURN_IF_FAILED(ReadChartTemplateFile(file, chart_template));
  chart.ApplyTemplate(chart_template);
  return {};
}

}  // namespace tabulyx::office::drawingml
