// Checks of the Office files the tests write, as readers meet them: every
// part valid against the OOXML schemas, and the file opened and converted
// by LibreOffice.
#pragma once
#include <string>
#include <vector>

namespace tabulyx::testing {

// Whether the outside readers (the schema validator, LibreOffice, the
// browser) are left out of this run: TABULYX_TESTS_WITHOUT_READERS is set.
// The sanitized run sets it: its files are the bytes the plain run has the
// readers check, and the readers themselves are not what it instruments.
// The checks below then find nothing to report.
bool ReadersLeftOut();

// The validator's report when some part of the package is not valid; empty
// when every part is.
std::string OoxmlProblems(const std::string& path);

// Converts the files to PDF in `out_folder` with one LibreOffice start (a
// profile of its own under `work_folder`); the files that gave no PDF,
// with LibreOffice's output, or empty when all converted.
std::string LibreOfficeProblems(const std::vector<std::string>& paths, const std::string& out_folder,
                                const std::string& work_folder);

}  // namespace tabulyx::testing
