// The schema validator and LibreOffice over the files tests wrote.
#include "tests/support/office_conformance.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

// An unset or empty variable, or "0", lets the readers run; any other value, such as "1", leaves
// them out.
bool ReadersLeftOut() {
  const char* value = std::getenv("TABULYX_TESTS_WITHOUT_READERS");
  return value && *value && std::string(value) != "0";
}

std::string OoxmlProblems(const std::string& path) {
  if (ReadersLeftOut()) return {};
  const std::string validate = std::string(TABULYX_SOURCE_DIR) + "/../shared/ooxml/validate.sh";
  const std::string log = path + ".validate.txt";
  // The validator's stdout and stderr both go to a log next to the checked file.
  const std::string command = "'" + validate + "' '" + path + "' > '" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  // Exit status 0 means every part is valid, and the log is dropped unread; either way the log
  // file is deleted.
  std::string report = status == 0 ? std::string() : ReadBytes(log);
  std::filesystem::remove(log);
  return report;
}

std::string LibreOfficeProblems(const std::vector<std::string>& paths, const std::string& out_folder,
                                const std::string& work_folder) {
  if (ReadersLeftOut()) return {};
  std::string files;
  for (const std::string& path : paths) files += " '" + path + "'";
  const std::string log = work_folder + "/soffice.txt";
  // The UserInstallation profile under `work_folder` gives this conversion a LibreOffice profile
  // of its own.
  const std::string command = "soffice --headless --norestore --nolockcheck -env:UserInstallation=file://" +
                              work_folder + "/profile --convert-to pdf --outdir '" + out_folder + "'" + files +
                              " > '" + log + "' 2>&1";
  // A failed soffice run returns its whole log, and no PDF is checked.
  if (std::system(command.c_str()) != 0) return "soffice failed:\n" + ReadBytes(log);
  std::string problems;
  for (const std::string& path : paths) {
    // Each PDF is named after its input's stem, so "/x/report.xlsx" should give
    // "out_folder/report.pdf".
    const std::string pdf = out_folder + "/" + std::filesystem::path(path).stem().string() + ".pdf";
    if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) == 0) problems += path + " was not converted\n";
  }
  // LibreOffice's log is appended only when some file gave no PDF or an empty one.
  return problems.empty() ? problems : problems + ReadBytes(log);
}

}  // namespace tabulyx::testing
