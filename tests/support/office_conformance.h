// Checks of the Office files the tests write, as readers meet them: every
// part valid against the OOXML schemas, and the file opened and converted
// by LibreOffice.
#pragma once
#include <string>
#include <vector>

namespace tabulyx::testing {

// The validator's report when some part of the package is not valid; empty
// when every part is.
std::string OoxmlProblems(const std::string& path);

// Converts the files to PDF in `out_folder` with one LibreOffice start (a
// profile of its own under `work_folder`); the files that gave no PDF,
// with LibreOffice's output, or empty when all converted.
std::string LibreOfficeProblems(const std::vector<std::string>& paths, const std::string& out_folder,
                                const std::string& work_folder);

}  // namespace tabulyx::testing
