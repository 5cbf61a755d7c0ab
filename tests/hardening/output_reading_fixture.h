// Reading what an export wrote, whatever its format, to look for text that
// must never be there and to check that it is still well-formed.
#pragma once
#include <string>

namespace tabulyx::testing {

// Everything readable the export of `path` left: the file's text (a text
// export decoded from UTF-16, every part of a workbook or presentation
// decompressed, a slide's embedded workbooks too), and for an HTML page the
// files of its folder too. Empty when nothing is there.
std::string ExportedText(const std::string& path);

// Empty when the output is well-formed for its format (a text export is
// valid UTF-16 with a byte-order mark, every XML part of a workbook or
// presentation and of the workbooks in it parses, a page is valid UTF-8); otherwise what is wrong.
std::string MalformedOutput(const std::string& path);

}  // namespace tabulyx::testing
