/*
 * Interns plain and rich cell texts under one numbering, and checks or repairs UTF-8. Both Intern
 * overloads hand out the next index and store a pointer to the kept text in texts_, so operator[]
 * serves either kind. Rich texts also record their runs in runs_ for Runs to find. The UTF-8
 * helpers walk text one sequence at a time through SequenceLength.
 */
#include "platform/office/spreadsheet/shared_strings.h"

namespace tabulyx::office::spreadsheet {

std::uint32_t SharedStrings::Intern(std::string_view text) {
  if (const auto found = index_.find(text); found != index_.end()) return found->second;
  const auto [at, added] = index_.try_emplace(std::string(text), static_cast<std::uint32_t>(texts_.size()));
  if (added) texts_.push_back(&at->first);
  return at->second;
}

std::uint32_t SharedStrings::Intern(const RichString& runs) {
  const auto [at, added] = rich_texts_.try_emplace(runs);
  if (!added) return at->second.index;
  // The entry is filled only when the runs are new, numbered from the same counter as plain texts,
  // so a rich and a plain text never share an index.
  at->second = {PlainText(runs), static_cast<std::uint32_t>(texts_.size())};
  texts_.push_back(&at->second.text);
  runs_.emplace(at->second.index, &at->first);
  return at->second.index;
}

const RichString* SharedStrings::Runs(std::uint32_t index) const {
  if (runs_.empty()) return nullptr;
  const auto at = runs_.find(index);
  return at == runs_.end() ? nullptr : at->second;
}

namespace {

// The length of the valid UTF-8 sequence starting `text`, or 0.
size_t SequenceLength(std::string_view text) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  // Leads 0x80 to 0xC1 give 0: continuation bytes cannot start a sequence, and 0xC0 and 0xC1 could
  // only begin overlong two-byte forms.
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  if (length == 3) {
    // Only the lead and second byte decide the overlong and surrogate cases. Example: ED A0 80
    // gives 0xD800 and is rejected; E0 80 80 gives 0 and is rejected as overlong.
    const unsigned cp = ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;  // overlong, surrogate
  }
  if (length == 4) {
    const unsigned cp = ((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12);
    if (cp < 0x10000 || cp > 0x10FFFF) return 0;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const size_t length = SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = SequenceLength(text);
    if (length == 0) {
      // Only one byte is dropped per failure, so each bad byte becomes its own replacement
      // character, and the next byte is tried as a fresh start.
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (unsigned char c : utf8) {
    // Each byte that is not a continuation byte starts a character, and a four-byte lead counts as
    // a surrogate pair. Example: "a" followed by a four-byte character gives 1 + 2 = 3.
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace tabulyx::office::spreadsheet
