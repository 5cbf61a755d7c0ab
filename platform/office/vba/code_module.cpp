// Line editing of a code module.
#include "platform/office/vba/code_module.h"

#include <string>

#include "platform/com/bstr.h"

namespace tabulyx::office::vba {
namespace {

// VBA's own error for an argument out of range ("Invalid procedure call or
// argument", number 5).
constexpr com::HRESULT kInvalidCall = com::MakeHresult(0x800A0005);

// CR LF, a lone LF and a lone CR each end one line, and a final break adds no empty line:
// "a\r\nb\n" gives {"a", "b"}, "a\n\nb" gives {"a", "", "b"}, and empty text gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string_view::npos) end = text.size();
    lines.emplace_back(text.substr(pos, end - pos));
    // A CR followed by LF is skipped as a single break.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    pos = end + 1;
  }
  return lines;
}

// The first word of a line, past blanks.
std::u16string_view Word(std::u16string_view line, size_t& pos) {
  while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  // `pos` is left just after the word; the word also stops at "(", so "Foo()" yields "Foo".
  size_t start = pos;
  while (pos < line.size() && line[pos] != u' ' && line[pos] != u'\t' && line[pos] != u'(') ++pos;
  return line.substr(start, pos - start);
}

// True for a line that opens a procedure: [Public|Private|Friend] [Static]
// Sub|Function|Property.
bool OpensProcedure(std::u16string_view line) {
  // The case of letters is ignored: "private static function F()" opens a procedure, while "Dim x"
  // and "End Sub" do not.
  size_t pos = 0;
  std::u16string_view word = Word(line, pos);
  for (std::u16string_view modifier : {u"Public", u"Private", u"Friend"})
    if (com::EqualsIgnoreAsciiCase(word, modifier)) { word = Word(line, pos); break; }
  if (com::EqualsIgnoreAsciiCase(word, u"Static")) word = Word(line, pos);
  for (std::u16string_view keyword : {u"Sub", u"Function", u"Property"})
    if (com::EqualsIgnoreAsciiCase(word, keyword)) return true;
  return false;
}

}  // namespace

Status CodeModule::DeleteLines(int start, int count) {
  // A 3-line module accepts (3, 1) and rejects (3, 2); a count of 0 succeeds for any start from 1
  // to 4 and deletes nothing.
  if (start < 1 || count < 0 || start - 1 + count > CountOfLines())
    return Status::Failure(kInvalidCall, "Invalid procedure call or argument: lines " + std::to_string(start) +
                                             " to " + std::to_string(start + count - 1) + " of a module of " +
                                             std::to_string(CountOfLines()) + " lines");
  lines_.erase(lines_.begin() + (start - 1), lines_.begin() + (start - 1 + count));
  return Status();
}

void CodeModule::AddFromString(std::u16string_view text) {
  std::vector<std::u16string> added = SplitLines(text);
  // The text goes before the first line that opens a procedure, or at the end when no line does.
  auto at = lines_.begin();
  while (at != lines_.end() && !OpensProcedure(*at)) ++at;
  lines_.insert(at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

std::u16string CodeModule::Lines(int start, int count) const {
  std::u16string text;
  int first = start < 1 ? 1 : start;
  int last = start + count - 1 > CountOfLines() ? CountOfLines() : start + count - 1;
  for (int i = first; i <= last; ++i) {
    // The separator goes only between lines, so the result never ends in CR LF.
    if (i > first) text += u"\r\n";
    text += lines_[static_cast<size_t>(i - 1)];
  }
  return text;
}

}  // namespace tabulyx::office::vba
