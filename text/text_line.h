// One output line of delimited fields, as the top axis builds it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::text {

// What ends every line of the file.
inline constexpr std::u16string_view kLineBreak = u"\r\n";

// Fields of one line. There is always one spare empty slot after the highest
// written field, so a line ends with an empty field.
class TextLine {
 public:
  // Writes `text` at `index`, growing the line so that one spare slot
  // follows it. Never fails.
  void Set(std::size_t index, std::u16string text);
  // The highest slot index: the number of fields written from 0 upwards.
  std::size_t ElementCount() const { return slots_.size() - 1; }
  // Moves every field `count` places right, leaving empty fields in front.
  void PadRight(std::size_t count);
  // Appends every slot, the spare one included, each followed by `delimiter`.
  void AppendTo(std::u16string& out, char16_t delimiter) const;

 private:
  std::vector<std::u16string> slots_ = std::vector<std::u16string>(1);
};

}  // namespace tabulyx::text
