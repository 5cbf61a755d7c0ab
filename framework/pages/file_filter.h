// The file filters of the string tables ("description|pattern|...|"), read
// into what a file dialog lists.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::framework::pages {

struct FileFilter {
  std::u16string label;                 // the description without its "(*.x)" part
  std::vector<std::u16string> patterns;  // "*.doc", "*.docx"; "*" for every file
  bool operator==(const FileFilter&) const = default;
};

// Description and pattern pairs separated by "|" (a trailing "|" ends the
// list); patterns within a pair by ";". "*.*" becomes "*", which is what it
// means on Windows: every file, with or without an extension. A description
// without its pattern is dropped. Never fails.
std::vector<FileFilter> ParseFileFilter(std::u16string_view filter);

}  // namespace tabulyx::framework::pages
