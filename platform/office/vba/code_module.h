// The code of one VBA component (CodeModule): its text as lines, edited the
// way the VBA editor's object model edits it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::vba {

class CodeModule {
 public:
  // Number of lines.
  int CountOfLines() const { return static_cast<int>(lines_.size()); }
  // Removes `count` lines from line `start` (1-based). A range that does not
  // lie within the module fails and changes nothing.
  Status DeleteLines(int start, int count = 1);
  // Inserts `text` (lines ending in CR LF, LF or CR) before the module's
  // first procedure, or at its end when it has none, as AddFromString does.
  void AddFromString(std::u16string_view text);
  // Lines `start` to `start + count - 1` joined by CR LF; lines outside the
  // module are left out.
  std::u16string Lines(int start, int count) const;
  // The whole text, lines joined by CR LF.
  std::u16string Text() const { return Lines(1, CountOfLines()); }

 private:
  std::vector<std::u16string> lines_;
};

}  // namespace tabulyx::office::vba
